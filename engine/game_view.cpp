/*
 * Tells whether a located game is still plainly on the desktop by asking the window manager about
 * the render window's rectangle, the browser's minimised state and which window lies under each
 * corner test point and under the click.
 */
#include "engine/game_view.h"

#include <limits>

namespace gw {

namespace {

bool FitsInt32(std::int64_t v) {
  return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

bool CornersInView(WindowManager& windows, WindowHandle render, const Rect& area) {
  for (const Point offset : kCornerTestPoints) {
    // The sums are taken in 64 bits so that an area near the coordinate limits cannot overflow
    // before the range check.
    const std::int64_t x = std::int64_t{area.left} + offset.x;
    const std::int64_t y = std::int64_t{area.top} + offset.y;
    // A point beyond the screen's coordinates lies over no window.
    if (!FitsInt32(x) || !FitsInt32(y)) return false;
    if (windows.WindowAt({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)}) != render) return false;
  }
  return true;
}

bool GameStillInView(WindowManager& windows, const LocatedGame& game, Point click) {
  return windows.WindowRect(game.render) == game.area && !windows.IsMinimized(game.browser) &&
         CornersInView(windows, game.render, game.area) && windows.WindowAt(click) == game.render;
}

}  // namespace gw
