#pragma once
// The page as pixels: 848 x 600 colours, row by row, packed as the screen
// copy holds them (0x00BBGGRR).
#include <vector>

#include "engine/game_area.h"
#include "platform/geometry.h"

namespace gw::practice {

class PageImage {
 public:
  PageImage() : pixels_(static_cast<std::size_t>(kGameArea.width * kGameArea.height), 0) {}

  static constexpr bool Contains(Point p) { return InsideGameArea(p); }
  Colour At(Point p) const { return pixels_[Index(p)]; }
  void Set(Point p, Colour colour) {
    if (Contains(p)) pixels_[Index(p)] = colour;
  }
  // Lays `colour` over the pixel with opacity 0..1.
  void Blend(Point p, Colour colour, double opacity);
  void Fill(const Rect& area, Colour colour);
  // The pixels of `area`, which lies inside the page, row by row; and back.
  std::vector<Colour> Copy(const Rect& area) const;
  void Paste(const Rect& area, const std::vector<Colour>& pixels);

  const std::vector<Colour>& Pixels() const { return pixels_; }

 private:
  static std::size_t Index(Point p) { return static_cast<std::size_t>(p.y * kGameArea.width + p.x); }
  std::vector<Colour> pixels_;
};

// `from` moved towards `to` by t (0..1), channel by channel.
Colour Mix(Colour from, Colour to, double t);
// Every channel times `factor`, kept within 0..255.
Colour Scale(Colour colour, double factor);

}  // namespace gw::practice
