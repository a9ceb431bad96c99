/*
 * Puts the practice game in a fake browser window. The constructor creates a titled frame and a
 * render child, and the child's content and click callbacks call back into this object. Game,
 * Paint and Click each run CatchUp first, which advances the game by the fake clock time passed
 * since the previous look, so game time moves only when something looks at the game. The page is
 * redrawn only when stale, and Renders counts those redraws. Resizing the frame calls LayOut,
 * which refits the render child inside the frame.
 */
#include "tests/support/practice_browser.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "driver/game_identity.h"
#include "practice_game/render_page.h"
#include "tests/support/game_page.h"

namespace gw::test {

namespace {

constexpr Colour kToolbarColour = Rgb(222, 225, 230);
// What a browser shows beyond the page's own 848 x 600 pixels.
constexpr Colour kBlankPage = Rgb(240, 240, 240);

}  // namespace

// gameTime_ starts at the clock's current reading, so the first CatchUp advances the game only by
// the time passed since construction.
PracticeBrowser::PracticeBrowser(fake::FakeDesktop& desktop, fake::FakeClock& clock, practice::GameOptions options,
                                 Point renderAt, Size renderSize)
    : desktop_(desktop), clock_(clock), game_(std::move(options)), gameTime_(static_cast<std::uint32_t>(clock.Now())) {
  fake::FakeWindow frame;
  frame.title = kGameWindowTitles[0];
  frame.className = "Chrome_WidgetWin_1";
  // The toolbar sits above and a border on the other three sides: renderAt {40, 120} with 912 x
  // 655 gives the frame {33, 48, 959, 782}.
  frame.rect = {renderAt.x - kBrowserBorder, renderAt.y - kBrowserToolbar,
                renderAt.x + renderSize.width + kBrowserBorder, renderAt.y + renderSize.height + kBrowserBorder};
  frame.fill = kToolbarColour;
  // This and the render child's callbacks capture this, so the object must stay where it is;
  // copying is deleted for that reason.
  frame.onResize = [this](WindowHandle, Size outer) { LayOut(outer); };
  frame_ = desktop_.Create(std::move(frame));

  fake::FakeWindow render;
  render.className = kRenderAreaClass;
  render.parent = frame_;
  render.rect = {renderAt.x, renderAt.y, renderAt.x + renderSize.width, renderAt.y + renderSize.height};
  render.fill = kBlankPage;
  render.content = [this] { return Paint(); };
  render.onClick = [this](Point page) { Click(page); };
  render_ = desktop_.Create(std::move(render));
}

PracticeBrowser::~PracticeBrowser() { Close(); }

void PracticeBrowser::Close() {
  if (IsOpen()) desktop_.Close(frame_);
}

const practice::PracticeGame& PracticeBrowser::Game() {
  CatchUp();
  return game_;
}

void PracticeBrowser::CatchUp() {
  // The game's time is the fake clock's: whatever passed since the last look.
  const std::uint32_t now = static_cast<std::uint32_t>(clock_.Now());
  // Unsigned subtraction still gives the right span when the reading wraps: a last reading of
  // 4294967290 and a current one of 6 give 12.
  std::uint32_t elapsed = now - gameTime_;
  gameTime_ = now;
  const int rowBefore = game_.Page().row;
  while (elapsed > 0) {
    // Advance takes an int, so a longer span is fed in pieces: 3000000000 ms goes in as
    // 2147483647, then 852516353.
    const std::uint32_t step = std::min<std::uint32_t>(elapsed, std::numeric_limits<int>::max());
    game_.Advance(static_cast<int>(step));
    elapsed -= step;
  }
  // Only a change of the page's row marks the page for redrawing after time passes.
  if (game_.Page().row != rowBefore) stale_ = true;
}

const fake::Image* PracticeBrowser::Paint() {
  CatchUp();
  if (stale_) {
    // page_ is drawn over in place, and its pixels are then copied into the image the fake desktop
    // reads.
    practice::RenderPage(game_.Page(), page_);
    image_.size = kGameArea;
    image_.pixels = page_.Pixels();
    stale_ = false;
    ++renders_;
  }
  return &image_;
}

void PracticeBrowser::Click(Point page) {
  CatchUp();
  game_.Click(page);
  stale_ = true;  // a selection, a move or a dismissed screen
}

void PracticeBrowser::LayOut(Size outer) {
  // Toolbar and borders keep their size; the render area takes the rest.
  const Rect frame = desktop_.Window(frame_).rect;
  // The frame keeps its left and top edges, so the child's edges are derived from them. A 926 x
  // 734 frame at {33, 48} gives {40, 120, 952, 775}. The max stops right from passing left and
  // bottom from passing top; a frame narrower than 14 gives the child zero width.
  desktop_.Window(render_).rect = {frame.left + kBrowserBorder, frame.top + kBrowserToolbar,
                                   frame.left + std::max(outer.width - kBrowserBorder, kBrowserBorder),
                                   frame.top + std::max(outer.height - kBrowserBorder, kBrowserToolbar)};
}

}  // namespace gw::test
