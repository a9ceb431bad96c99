#pragma once
#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "platform/platform.h"

namespace gw {

// The turn's frozen copy of the screen. It keeps the screen's coordinates,
// but holds only the game area: every point a turn reads lies inside it.
class ScreenCopy {
 public:
  // Replaces the copy with the screen's game area at `origin`, clipped to the
  // screen. A failed copy leaves nothing readable and is a fault: a turn must
  // never act on an old image.
  void Capture(ScreenReader& screen, Point origin);
  // Loads a whole screen image (the inspect tool's bitmap) as the copy.
  void Assign(Size screenSize, std::vector<Colour> pixels);

  // The pixel at origin + (dx, dy); -1 outside the screen or the copied area.
  Colour SampleAt(Point origin, std::int32_t dx, std::int32_t dy) const;
  Colour PixelAt(Point screenPoint) const;

  const Rect& Area() const { return area_; }

 private:
  Rect area_;
  std::vector<Colour> pixels_;
};

}  // namespace gw
