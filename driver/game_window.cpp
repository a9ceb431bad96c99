#include "driver/game_window.h"

#include <limits>

#include "engine/game_view.h"
#include "engine/waits.h"
#include "platform/monitors.h"
#include "platform/status_texts.h"

namespace gw {

namespace {

bool FitsInt32(std::int64_t v) { return v > 0 && v <= std::numeric_limits<std::int32_t>::max(); }

// Changes the browser's outer size by exactly the render area's error; the
// browser keeps its place.
void ResizeBrowser(const Platform& platform, WindowHandle browser, const Rect& outer, const Rect& render) {
  platform.toolkit.SetLabelText(Label::lblInfo, kResizingStatus);
  Pause(platform.toolkit, platform.clock, kResizeSettleMs);
  const std::int64_t width = outer.Width() - (render.Width() - kGameArea.width);
  const std::int64_t height = outer.Height() - (render.Height() - kGameArea.height);
  if (FitsInt32(width) && FitsInt32(height)) {
    platform.windows.ResizeWindow(browser, {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)});
  }
  Pause(platform.toolkit, platform.clock, kResizeSettleMs);
}

}  // namespace

std::optional<GameWindow> LocateGame(DriverState& state, const Platform& platform) {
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
    ShowStatusOnce(toolkit, "No child found");
    return std::nullopt;
  }
  const std::optional<Rect> outer = windows.WindowRect(browser);
  const std::optional<Rect> area = windows.WindowRect(render);
  if (!outer || !area) {  // closed since it was found
    ShowStatusOnce(toolkit, kGameNotFoundStatus);
    return std::nullopt;
  }
  if (area->Width() != kGameArea.width || area->Height() != kGameArea.height) {
    ResizeBrowser(platform, browser, *outer, *area);
    return std::nullopt;
  }
  state.GameOriginX = area->left;
  state.GameOriginY = area->top;
  // One monitor must hold the whole area: across two, they may differ in
  // scale, and beside every monitor nothing can be read or clicked.
  const std::optional<Monitor> monitor = MonitorHolding(platform.screen.Monitors(), *area);
  if (!monitor) {
    ShowStatusOnce(toolkit, kGameOffScreenStatus);
    return std::nullopt;
  }
  if (!CornersInView(windows, render, *area)) {
    ShowStatusOnce(toolkit, kCornerHiddenStatus);
    return std::nullopt;
  }
  return GameWindow{browser, render, *area, *monitor};
}

}  // namespace gw
