/*
 * Colour arithmetic and bulk pixel access for PageImage: channels are mixed or scaled in doubles
 * and rounded back to 0..255, and rectangles are filled, copied and pasted row by row in the
 * row-major buffer.
 */
#include "practice_game/page_image.h"

#include <algorithm>
#include <cmath>

namespace gw::practice {

namespace {
// lround without the library call: half away from zero, exactly.
int Channel(double value) {
  double whole = std::trunc(value);
  if (value - whole >= 0.5)
    whole += 1;
  else if (whole - value >= 0.5)
    whole -= 1;
  // Example: 2.5 becomes 3; -2.5 becomes -3 and then 0 by the clamp; 300.2 becomes 255.
  return std::clamp(static_cast<int>(whole), 0, 255);
}
}  // namespace

Colour Mix(Colour from, Colour to, double t) {
  // Example: channel 0 moved towards 255 by t 0.5 gives 127.5, rounded to 128.
  auto mix = [t](int a, int b) { return Channel(a + (b - a) * t); };
  return Rgb(mix(RedOf(from), RedOf(to)), mix(GreenOf(from), GreenOf(to)), mix(BlueOf(from), BlueOf(to)));
}

Colour Scale(Colour colour, double factor) {
  return Rgb(Channel(RedOf(colour) * factor), Channel(GreenOf(colour) * factor), Channel(BlueOf(colour) * factor));
}

void PageImage::Blend(Point p, Colour colour, double opacity) {
  if (!Contains(p)) return;
  // Full opacity writes the colour with its top byte masked off; lower opacities are clamped, so 0
  // or below keeps the pixel's channels.
  pixels_[Index(p)] =
      opacity >= 1 ? (colour & 0xFFFFFF) : Mix(pixels_[Index(p)], colour, std::clamp(opacity, 0.0, 1.0));
}

void PageImage::Fill(const Rect& area, Colour colour) {
  const int left = std::max(area.left, 0);
  const int right = std::min(area.right, kGameArea.width);
  if (left >= right) return;
  // Rectangles are half-open and clipped to the page on every side.
  for (int y = std::max(area.top, 0); y < std::min(area.bottom, kGameArea.height); ++y) {
    const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(Index({left, y}));
    std::fill(row, row + (right - left), colour);
  }
}

std::vector<Colour> PageImage::Copy(const Rect& area) const {
  std::vector<Colour> copy;
  copy.reserve(static_cast<std::size_t>(area.Width() * area.Height()));
  for (int y = area.top; y < area.bottom; ++y) {
    const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(Index({area.left, y}));
    copy.insert(copy.end(), row, row + area.Width());
  }
  return copy;
}

// No clipping: the area must lie inside the page, and pixels must hold Width x Height colours in
// Copy's row order.
void PageImage::Paste(const Rect& area, const std::vector<Colour>& pixels) {
  auto from = pixels.begin();
  for (int y = area.top; y < area.bottom; ++y, from += area.Width()) {
    std::copy(from, from + area.Width(), pixels_.begin() + static_cast<std::ptrdiff_t>(Index({area.left, y})));
  }
}

}  // namespace gw::practice
