#pragma once
#include "platform/geometry.h"

namespace gw {

// The game's render area, whose top-left corner is the game origin. Every
// sample point and click target of the engine lies inside it.
constexpr Size kGameArea{848, 600};

constexpr bool InsideGameArea(Point offset) {
  return offset.x >= 0 && offset.y >= 0 && offset.x < kGameArea.width && offset.y < kGameArea.height;
}

}  // namespace gw
