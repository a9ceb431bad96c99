#pragma once
// Filled shapes with soft edges, described by signed distance (negative
// inside) and painted pixel by pixel.
#include <algorithm>
#include <cmath>

#include "practice_game/page_image.h"

namespace gw::practice {

struct Vec {
  double x = 0;
  double y = 0;
};

inline double Length(Vec v) { return std::hypot(v.x, v.y); }

inline double RoundedBoxDistance(Vec p, const Rect& box, double radius) {
  const double halfW = (box.right - box.left) / 2.0;
  const double halfH = (box.bottom - box.top) / 2.0;
  const double qx = std::abs(p.x - (box.left + halfW)) - (halfW - radius);
  const double qy = std::abs(p.y - (box.top + halfH)) - (halfH - radius);
  const double a = std::max(qx, 0.0);
  const double b = std::max(qy, 0.0);
  const double outside = a == 0 ? b : b == 0 ? a : std::hypot(a, b);
  return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

// Visits every pixel of `bounds` inside the shape, or on its soft edge, with
// the pixel's centre, its depth inside the shape and the opacity of its paint.
template <typename Distance, typename Visit>
void CoverShape(const Rect& bounds, Distance distance, Visit visit) {
  for (int y = bounds.top; y < bounds.bottom; ++y) {
    for (int x = bounds.left; x < bounds.right; ++x) {
      const Vec p{x + 0.5, y + 0.5};
      const double d = distance(p);
      if (d >= 0.5) continue;
      visit(Point{x, y}, p, -d, std::min(1.0, 0.5 - d));
    }
  }
}

// Paints every pixel of `bounds` inside the shape; `paint` gets the pixel's
// centre and its depth inside the shape, and the edge is blended.
template <typename Distance, typename Paint>
void PaintShape(PageImage& image, const Rect& bounds, Distance distance, Paint paint) {
  CoverShape(bounds, distance,
             [&](Point pixel, Vec p, double depth, double opacity) { image.Blend(pixel, paint(p, depth), opacity); });
}

// A rounded box of one colour. The page paints the same few boxes again and
// again, so each box's edge is measured once and kept.
void FillRoundedRect(PageImage& image, const Rect& box, double radius, Colour colour);

// A rounded box with a border of `border` pixels around its fill.
inline void FillFramedRect(PageImage& image, const Rect& box, double radius, int border, Colour edge, Colour fill) {
  FillRoundedRect(image, box, radius, edge);
  FillRoundedRect(image, {box.left + border, box.top + border, box.right - border, box.bottom - border},
                  std::max(radius - border, 1.0), fill);
}

}  // namespace gw::practice
