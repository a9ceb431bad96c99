#include "engine/screen_copy.h"

#include <algorithm>
#include <utility>

#include "engine/arithmetic.h"
#include "engine/game_area.h"
#include "platform/monitors.h"

namespace gw {

void ScreenCopy::Capture(ScreenReader& screen, Point origin) {
  // Only the game area is transferred, so a turn costs the same on any size
  // of screen; the monitors are read afresh for every copy.
  const Rect desktop = VirtualScreen(screen.Monitors());
  const std::int64_t left = std::max<std::int64_t>(origin.x, desktop.left);
  const std::int64_t top = std::max<std::int64_t>(origin.y, desktop.top);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{origin.x} + kGameArea.width, desktop.right);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{origin.y} + kGameArea.height, desktop.bottom);
  Rect area;
  if (right > left && bottom > top) {
    area = {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), static_cast<std::int32_t>(right),
            static_cast<std::int32_t>(bottom)};
  }
  area_ = area;
  pixels_.resize(static_cast<std::size_t>(area.Width() * area.Height()));
  if (!area.Empty() && !screen.CopyScreen(area, pixels_)) {
    area_ = {};  // nothing of a failed copy may be read
    throw TurnFault("screen copy failed");
  }
}

void ScreenCopy::Assign(Size screenSize, std::vector<Colour> pixels) {
  area_ = {0, 0, screenSize.width, screenSize.height};
  pixels_ = std::move(pixels);
}

Colour ScreenCopy::SampleAt(Point origin, std::int32_t dx, std::int32_t dy) const {
  return PixelAt({CheckedInt32(std::int64_t{origin.x} + dx), CheckedInt32(std::int64_t{origin.y} + dy)});
}

Colour ScreenCopy::PixelAt(Point p) const {
  if (!area_.Contains(p)) return kInvalidPixel;
  const auto column = static_cast<std::size_t>(p.x - area_.left);
  const auto row = static_cast<std::size_t>(p.y - area_.top);
  return pixels_[row * static_cast<std::size_t>(area_.Width()) + column];
}

}  // namespace gw
