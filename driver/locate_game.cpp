#include "driver/locate_game.h"

#include <limits>

#include "engine/game_view.h"
#include "engine/waits.h"
#include "platform/monitors.h"
#include "platform/status_texts.h"

namespace gw {

namespace {

bool FitsInt32(std::int64_t v) { return v > 0 && v <= std::numeric_limits<std::int32_t>::max(); }

bool RightSize(const Rect& area) { return area.Width() == kGameArea.width && area.Height() == kGameArea.height; }

GameSizes SizesOf(const GameMeasure& m) {
  return {m.browser, {m.outer.Width(), m.outer.Height(), m.area.Width(), m.area.Height()}};
}

// The browser's and its render child's rectangles now; nothing when there
// is no child or either window closed meanwhile.
std::optional<GameMeasure> Measure(WindowManager& windows, WindowHandle browser, WindowHandle render) {
  if (render == 0) return std::nullopt;
  const std::optional<Rect> outer = windows.WindowRect(browser);
  const std::optional<Rect> area = windows.WindowRect(render);
  if (!outer || !area) return std::nullopt;
  return GameMeasure{browser, render, *outer, *area};
}

// Finds the game's browser and measures it; shows why when it cannot.
std::optional<GameMeasure> FindAndMeasure(const Platform& platform) {
  WindowManager& windows = platform.windows;
  Toolkit& toolkit = platform.toolkit;
  const WindowHandle browser = windows.FindTopLevelWindowByTitles(kGameWindowTitles);
  if (browser == 0) {
    ShowStatusOnce(toolkit, kGameNotFoundStatus);
    return std::nullopt;
  }
  if (windows.IsMinimized(browser)) {
    ShowStatusOnce(toolkit, kGameMinimizedStatus);
    return std::nullopt;
  }
  const WindowHandle render = windows.FindChildWindow(browser, kRenderAreaClass);
  if (render == 0) {
    ShowStatusOnce(toolkit, kNoChildStatus);
    return std::nullopt;
  }
  std::optional<GameMeasure> measure = Measure(windows, browser, render);
  if (!measure) ShowStatusOnce(toolkit, kGameNotFoundStatus);  // closed since it was found
  return measure;
}

// Changes the browser's outer size by exactly the render area's error; the
// browser keeps its place. A window just restored or still being sized by
// its user reports rectangles that are no longer true a moment later, so
// the sizes are taken again after the settle pause, and the browser is
// resized only when they still stand. One that does not take the size it
// is given (maximised, snapped, held to a minimum) is tried kResizeTries
// times, then left alone until its sizes change.
void FitBrowser(DriverState& state, const Platform& platform, const GameMeasure& measure) {
  Toolkit& toolkit = platform.toolkit;
  if (state.SizeRefused == SizesOf(measure)) {
    ShowStatusOnce(toolkit, kBrowserWontResizeStatus);
    return;
  }
  state.SizeRefused.reset();
  Pause(toolkit, platform.clock, kResizeSettleMs);
  WindowManager& windows = platform.windows;
  const WindowHandle render = windows.FindChildWindow(measure.browser, kRenderAreaClass);
  if (Measure(windows, measure.browser, render) != measure) return;  // still changing: the next tick looks again
  if (state.ResizeTries >= kResizeTries) {
    state.ResizeTries = 0;
    state.SizeRefused = SizesOf(measure);
    ShowStatusOnce(toolkit, kBrowserWontResizeStatus);
    return;
  }
  toolkit.SetLabelText(Label::lblInfo, kResizingStatus);
  const std::int64_t width = measure.outer.Width() - (measure.area.Width() - kGameArea.width);
  const std::int64_t height = measure.outer.Height() - (measure.area.Height() - kGameArea.height);
  if (FitsInt32(width) && FitsInt32(height)) {
    windows.ResizeWindow(measure.browser, {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)});
  }
  ++state.ResizeTries;
  Pause(toolkit, platform.clock, kResizeSettleMs);
}

}  // namespace

std::optional<LocatedGame> LocateGame(DriverState& state, const Platform& platform) {
  const std::optional<GameMeasure> measure = FindAndMeasure(platform);
  if (!measure) return std::nullopt;
  if (!RightSize(measure->area)) {
    FitBrowser(state, platform, *measure);
    return std::nullopt;
  }
  state.ResizeTries = 0;
  state.SizeRefused.reset();
  const Rect& area = measure->area;
  state.GameOriginX = area.left;
  state.GameOriginY = area.top;
  // One monitor must hold the whole area: across two, they may differ in
  // scale, and beside every monitor nothing can be read or clicked.
  const std::optional<Monitor> monitor = MonitorHolding(platform.screen.Monitors(), area);
  if (!monitor) {
    ShowStatusOnce(platform.toolkit, kGameOffScreenStatus);
    return std::nullopt;
  }
  if (!CornersInView(platform.windows, measure->render, area)) {
    ShowStatusOnce(platform.toolkit, kCornerHiddenStatus);
    return std::nullopt;
  }
  return LocatedGame{measure->browser, measure->render, area, *monitor};
}

}  // namespace gw
