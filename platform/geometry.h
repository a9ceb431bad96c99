#pragma once
// Plain screen geometry and colours shared by every part of the program.
#include <cstdint>

namespace gw {

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Size {
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend constexpr bool operator==(const Size&, const Size&) = default;
};

// Screen rectangle, right and bottom exclusive (as Windows gives them).
struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  constexpr std::int64_t Width() const { return std::int64_t{right} - left; }
  constexpr std::int64_t Height() const { return std::int64_t{bottom} - top; }
  constexpr bool Empty() const { return Width() <= 0 || Height() <= 0; }
  constexpr bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// A colour packed 0x00BBGGRR; bits 24-31 never take part in a comparison.
using Colour = std::int32_t;

constexpr Colour Rgb(int red, int green, int blue) { return static_cast<Colour>(red | (green << 8) | (blue << 16)); }
constexpr int RedOf(Colour c) { return static_cast<int>(static_cast<std::uint32_t>(c) & 0xFF); }
constexpr int GreenOf(Colour c) { return static_cast<int>((static_cast<std::uint32_t>(c) >> 8) & 0xFF); }
constexpr int BlueOf(Colour c) { return static_cast<int>((static_cast<std::uint32_t>(c) >> 16) & 0xFF); }

constexpr Colour kBlack = Rgb(0, 0, 0);
constexpr Colour kWhite = Rgb(255, 255, 255);

// The value a pixel reading gives outside the screen copy.
constexpr Colour kInvalidPixel = -1;

}  // namespace gw
