/*
 * Paints jewels and board cells as signed-distance shapes through PaintShape. Each colour class
 * has a JewelLook: a polygon cut or a round shape, shaded between three colours by a fixed light
 * from the top left. Special kinds add an orange or coloured halo, rays, or an inner ring. The
 * colour bomb is a grey sphere dotted with each class's light colour. DrawCell fills a
 * checkerboard tile, then draws the selection frame, the jewel at the cell's centre and, for a
 * blocked cell, chains and a padlock on top.
 */
#include "practice_game/jewel_art.h"

#include <array>
#include <cmath>
#include <numbers>

#include "practice_game/page_layout.h"

namespace gw::practice {

namespace {

// Each colour class has its own cut: a number of sides (0 for a round
// jewel), the angle of its first vertex, and its size against the radius.
struct JewelLook {
  // The three stops Shade blends between, from t = 0 through 0.7 to 1.3.
  Colour dark;
  Colour base;
  Colour light;
  int sides;
  double vertexAngle;  // degrees, 0 = pointing right, 90 = pointing down
  // Multiplies the drawing radius to give the shape's circumradius, where its vertices lie.
  double size;
  double drop;  // the shape's centre lies this much below the cell's
};

constexpr std::array<JewelLook, kColourClasses> kLooks{{
    {Rgb(0, 26, 100), Rgb(10, 70, 190), Rgb(140, 200, 255), 4, 0, 1.12, 0},        // blue diamond
    {Rgb(10, 70, 5), Rgb(42, 150, 30), Rgb(180, 245, 150), 8, 22.5, 1.0, 0},       // green emerald
    {Rgb(140, 40, 0), Rgb(235, 115, 15), Rgb(255, 205, 130), 6, 0, 1.04, 0},       // orange hexagon
    {Rgb(60, 0, 90), Rgb(150, 45, 190), Rgb(245, 210, 252), 0, 0, 0.97, 0},        // purple pearl
    {Rgb(90, 0, 8), Rgb(200, 22, 40), Rgb(255, 160, 170), 4, 45, 1.18, 0},         // red square
    {Rgb(160, 105, 0), Rgb(242, 192, 25), Rgb(255, 248, 180), 3, -90, 1.22, 3.5},  // yellow triangle
}};

constexpr Colour kBombDark = Rgb(28, 26, 36);
constexpr Colour kBombBase = Rgb(70, 66, 88);
constexpr Colour kBombLight = Rgb(190, 190, 215);
// A unit vector. A side whose outward normal points along it faces the light and is shaded
// brightest.
constexpr Vec kLight{-0.6, -0.8};  // light falls from the top left

Colour Shade(const JewelLook& look, double t) {
  // Below 0.7 the colour blends dark to base, and above it base to light, reaching light at 1.3.
  // For example, t = 1.0 lies halfway between base and light.
  t = std::clamp(t, 0.0, 1.3);
  return t < 0.7 ? Mix(look.dark, look.base, t / 0.7) : Mix(look.base, look.light, (t - 0.7) / 0.6);
}

// A regular polygon's sides, as outward normals and the apothem.
struct Polygon {
  std::array<Vec, 8> normals{};
  int sides = 0;
  double apothem = 0;
};

Polygon MakePolygon(int sides, double angle, double radius) {
  Polygon polygon;
  // Normals sit half a step past the vertex angle, so the vertices land on `angle`. The apothem
  // radius * cos(step / 2) puts those vertices on the circle of `radius`; for a square that is
  // 0.707 * radius. sides must not be 0 and at most 8 fit in normals; DrawJewel sends round looks
  // (sides 0) to DrawRound instead.
  const double step = 2 * std::numbers::pi / sides;
  const double first = angle * std::numbers::pi / 180 + step / 2;
  polygon.sides = sides;
  polygon.apothem = radius * std::cos(step / 2);
  for (int i = 0; i < sides; ++i) polygon.normals[i] = {std::cos(first + i * step), std::sin(first + i * step)};
  return polygon;
}

// Signed distance to the polygon and the outward normal of its nearest side.
double PolygonDistance(Vec p, const Polygon& polygon, Vec* normal) {
  // Takes the largest of p·n − apothem over the sides, which is negative inside the polygon. The
  // side that gives it is reported as the nearest. With no sides the result stays -1e9.
  double best = -1e9;
  for (int i = 0; i < polygon.sides; ++i) {
    const Vec n = polygon.normals[i];
    const double d = p.x * n.x + p.y * n.y - polygon.apothem;
    if (d > best) {
      best = d;
      if (normal) *normal = n;
    }
  }
  return best;
}

// A faceted cut: bevelled sides lit by their slope, a flat table lit by its place.
void DrawCut(PageImage& image, Vec centre, double radius, const JewelLook& look) {
  const double r = radius * look.size;
  const Vec c{centre.x, centre.y + look.drop};
  // The bevel width comes from the unscaled radius, so every cut has the same bevel band at a
  // given size, for example 5.32 px at radius 19.
  const double bevel = radius * 0.28;
  const Rect bounds{static_cast<int>(c.x - r) - 1, static_cast<int>(c.y - r) - 1, static_cast<int>(c.x + r) + 2,
                    static_cast<int>(c.y + r) + 2};
  const Polygon polygon = MakePolygon(look.sides, look.vertexAngle, r);
  PaintShape(
      image, bounds,
      [&](Vec p) {
        return PolygonDistance({p.x - c.x, p.y - c.y}, polygon, nullptr);
      },
      [&](Vec p, double depth) {
        const Vec q{p.x - c.x, p.y - c.y};
        Vec n;
        PolygonDistance(q, polygon, &n);
        // facet is −(n·kLight). A side facing the top left has n equal to kLight, so facet is −1
        // and t = 0.62 + 0.5 = 1.12, near full light; the opposite side gets 0.12.
        const double facet = -(n.x * kLight.x + n.y * kLight.y);
        // Inside the bevel band, shading follows the nearest side's facing. Beyond it the flat
        // table brightens toward the light: a point at r along kLight gets 0.95 + 0.25 = 1.2.
        // Depths under 1.2 are then darkened by the factor 0.6, giving the shape a dark rim.
        double t = depth < bevel ? 0.62 - 0.5 * facet : 0.95 - 0.25 * (q.x * kLight.x + q.y * kLight.y) / -r;
        if (depth < 1.2) t *= 0.6;
        return Shade(look, t);
      });
}

// A round jewel, lit as a sphere with a bright spot.
void DrawRound(PageImage& image, Vec centre, double radius, const JewelLook& look) {
  const double r = radius * look.size;
  const Rect bounds{static_cast<int>(centre.x - r) - 1, static_cast<int>(centre.y - r) - 1,
                    static_cast<int>(centre.x + r) + 2, static_cast<int>(centre.y + r) + 2};
  PaintShape(
      image, bounds,
      [&](Vec p) {
        return Length({p.x - centre.x, p.y - centre.y}) - r;
      },
      [&](Vec p, double) {
        const double x = (p.x - centre.x) / r;
        const double y = (p.y - centre.y) / r;
        // Treats the disc as a unit hemisphere: z is its height. lit is the dot product with a
        // light from the upper front, floored at 0. At the centre lit is 0.67, giving t ≈ 0.84.
        // pow(lit, 24) there is only about 0.00007, so white shows only where lit is near 1.
        const double z = std::sqrt(std::max(0.0, 1 - x * x - y * y));
        const double lit = std::max(0.0, -0.5 * x - 0.55 * y + 0.67 * z);
        const Colour body = Shade(look, 0.2 + 0.95 * lit);
        return Mix(body, kWhite, std::pow(lit, 24));
      });
}

void DrawGlint(PageImage& image, Vec centre, double radius) {
  // A small white ellipse up and to the left of the centre. Scaling y by 1.4 makes it 0.16 of the
  // radius wide but only 0.16 / 1.4 of it tall.
  const Vec spot{centre.x - radius * 0.38, centre.y - radius * 0.42};
  const double r = radius * 0.16;
  PaintShape(
      image,
      {static_cast<int>(spot.x - r) - 1, static_cast<int>(spot.y - r) - 1, static_cast<int>(spot.x + r) + 2,
       static_cast<int>(spot.y + r) + 2},
      [&](Vec p) {
        return Length({p.x - spot.x, (p.y - spot.y) * 1.4}) - r;
      },
      [&](Vec, double) { return kWhite; });
}

void DrawHalo(PageImage& image, Vec centre, double from, double width, Colour colour, double strength) {
  const int reach = static_cast<int>(from + width) + 2;
  for (int y = static_cast<int>(centre.y) - reach; y <= static_cast<int>(centre.y) + reach; ++y) {
    for (int x = static_cast<int>(centre.x) - reach; x <= static_cast<int>(centre.x) + reach; ++x) {
      // Measured from each pixel's centre. A ring from `from` to `from + width` is blended with a
      // strength that falls linearly to 0 at its outer edge. With radius 19 and a special's halo
      // (from 17.1, width 6.65), a pixel 20.4 px out gets 0.9 × (1 − 3.3 / 6.65) ≈ 0.45.
      const double d = Length({x + 0.5 - centre.x, y + 0.5 - centre.y}) - from;
      if (d >= 0 && d < width) image.Blend({x, y}, colour, strength * (1 - d / width));
    }
  }
}

// Rays along the row and the column, the second kind's sign.
void DrawRays(PageImage& image, Vec centre, double radius) {
  // A white cross two pixels thick, reaching 1.2 radii each way and fading linearly from 0.85 at
  // the centre. At radius 19 the reach is 22, and i = 11 gets 0.85 × (1 − 11/23) ≈ 0.44.
  const int reach = static_cast<int>(radius * 1.2);
  for (int i = -reach; i <= reach; ++i) {
    const double fade = 0.85 * (1 - std::abs(i) / (reach + 1.0));
    for (int w = -1; w <= 0; ++w) {
      image.Blend({static_cast<int>(centre.x) + i, static_cast<int>(centre.y) + w}, kWhite, fade);
      image.Blend({static_cast<int>(centre.x) + w, static_cast<int>(centre.y) + i}, kWhite, fade);
    }
  }
}

void DrawBomb(PageImage& image, Vec centre, double radius) {
  const JewelLook look{kBombDark, kBombBase, kBombLight, 0, 0, 1.0, 0};
  DrawRound(image, centre, radius, look);
  for (int colour = 0; colour < kColourClasses; ++colour) {
    // One dot per colour class, spaced π/3 radians apart from a 0.3 radian start, on a circle 0.58
    // radii out.
    const double a = colour * std::numbers::pi / 3 + 0.3;
    const Vec dot{centre.x + std::cos(a) * radius * 0.58, centre.y + std::sin(a) * radius * 0.58};
    const double r = radius * 0.14;
    PaintShape(
        image,
        {static_cast<int>(dot.x - r) - 1, static_cast<int>(dot.y - r) - 1, static_cast<int>(dot.x + r) + 2,
         static_cast<int>(dot.y + r) + 2},
        [&](Vec p) {
          return Length({p.x - dot.x, p.y - dot.y}) - r;
        },
        [&](Vec, double) { return kLooks[static_cast<std::size_t>(colour)].light; });
  }
}

void DrawLock(PageImage& image, Point corner) {
  const Colour chain = Rgb(160, 160, 172);
  // Chains across the cell from corner to corner.
  for (int i = 3; i < 47; ++i) {
    // Strength alternates every four rows, from 0.85 to 0.55, so each diagonal shows as links. The
    // second diagonal is mirrored across a 50 px cell as 49 − i.
    const double strength = (i / 4) % 2 == 0 ? 0.85 : 0.55;
    for (int w = 0; w < 3; ++w) {
      image.Blend({corner.x + i + w - 1, corner.y + i}, chain, strength);
      image.Blend({corner.x + 49 - i - w, corner.y + i}, chain, strength);
    }
  }
  // A grey ring for the shackle, drawn before the body so the body's top covers its lower half.
  const Vec hinge{corner.x + 17.5, corner.y + 29.5};
  DrawHalo(image, hinge, 2.5, 2.0, Rgb(190, 190, 200), 1.0);
  const Rect body{corner.x + 12, corner.y + 29, corner.x + 23, corner.y + 40};
  FillFramedRect(image, body, 2.5, 1, Rgb(20, 90, 55), Rgb(52, 171, 110));
  image.Fill({corner.x + 17, corner.y + 35, corner.x + 19, corner.y + 38}, Rgb(20, 60, 40));
}

// Tiles alternate between two shades by the parity of column + row.
Colour TileColour(CellPos cell) { return (cell.column + cell.row) % 2 == 0 ? Rgb(44, 34, 84) : Rgb(56, 44, 100); }

}  // namespace

void DrawJewel(PageImage& image, Vec centre, double radius, Code code) {
  // The bomb takes its own path: a white halo under it, the dotted sphere, then the glint.
  if (code == kColourBomb) {
    DrawHalo(image, centre, radius * 0.95, radius * 0.3, Rgb(255, 255, 255), 0.6);
    DrawBomb(image, centre, radius);
    DrawGlint(image, centre, radius);
    return;
  }
  // code must be a coloured jewel here, because ColourOf indexes kLooks; empty codes are filtered
  // out by DrawCell.
  const JewelLook& look = kLooks[static_cast<std::size_t>(ColourOf(code))];
  const JewelKind kind = KindOf(code);
  // Halos are drawn before the shape so the jewel covers their inner part. Rays and the inner
  // white ring are drawn after the glint, on top of everything.
  if (kind == JewelKind::First) DrawHalo(image, centre, radius * 0.9, radius * 0.35, Rgb(255, 150, 30), 0.9);
  if (kind == JewelKind::Third) DrawHalo(image, centre, radius * 0.9, radius * 0.35, look.light, 0.9);
  if (look.sides == 0) {
    DrawRound(image, centre, radius, look);
  } else {
    DrawCut(image, centre, radius, look);
  }
  DrawGlint(image, centre, radius);
  if (kind == JewelKind::Second) DrawRays(image, centre, radius);
  if (kind == JewelKind::Third) DrawHalo(image, centre, radius * 0.5, radius * 0.12, kWhite, 0.9);
}

void DrawCell(PageImage& image, CellPos cell, Cell content, bool selected) {
  const Rect tile = CellRect(cell);
  // The tile fill erases whatever the cell showed before. The frame, the jewel and then the lock
  // are layered over it in that order, so the lock's chains cross the jewel.
  image.Fill(tile, TileColour(cell));
  const Point corner = CellCorner(cell);
  if (selected)
    FillFramedRect(image, {tile.left + 1, tile.top + 1, tile.right - 1, tile.bottom - 1}, 6, 3, Rgb(255, 215, 90),
                   Mix(TileColour(cell), kWhite, 0.18));
  // The jewel is centred 25.5 px from the cell's corner at radius 19.
  if (content.code != kEmpty) DrawJewel(image, {corner.x + 25.5, corner.y + 25.5}, 19, content.code);
  if (content.blocked) DrawLock(image, corner);
}

}  // namespace gw::practice
