#pragma once
#include <array>

#include "platform/geometry.h"
#include "platform/platform.h"

namespace gw {

// The game's render area, whose top-left corner is the game origin. Every
// sample point and click target of the engine lies inside it.
constexpr Size kGameArea{848, 600};

constexpr bool InsideGameArea(Point offset) {
  return offset.x >= 0 && offset.y >= 0 && offset.x < kGameArea.width && offset.y < kGameArea.height;
}

// Offsets from the game origin that must all lie over the render area for
// the game to count as in plain view.
inline constexpr std::array<Point, 4> kCornerTestPoints = {{{1, 1}, {798, 1}, {798, 598}, {1, 598}}};

// Where the game was found this tick: the browser window, its render child,
// the render child's rectangle then, whose top-left is the game origin, and
// the monitor that holds all of it.
struct LocatedGame {
  WindowHandle browser = 0;
  WindowHandle render = 0;
  Rect area;
  Monitor monitor;
  friend bool operator==(const LocatedGame&, const LocatedGame&) = default;
};

}  // namespace gw
