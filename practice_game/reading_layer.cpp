#include "practice_game/reading_layer.h"

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>

#include "engine/colour_match.h"
#include "practice_game/dialogues.h"
#include "practice_game/page_layout.h"

namespace gw::practice {

namespace {

struct Forbidden {
  Colour reference;
  std::int16_t tolerance;
};

// The nearest brightness of `colour` that matches none of `forbidden`.
Colour Escape(Colour colour, std::span<const Forbidden> forbidden) {
  auto taken = [&](Colour c) {
    return std::any_of(forbidden.begin(), forbidden.end(),
                       [&](const Forbidden& f) { return ColoursMatch(c, f.reference, f.tolerance); });
  };
  if (!taken(colour)) return colour;
  for (int step = 12; step <= 255; step += 12) {
    for (const int delta : {-step, step}) {
      auto shift = [delta](int channel) { return std::clamp(channel + delta, 0, 255); };
      const Colour moved = Rgb(shift(RedOf(colour)), shift(GreenOf(colour)), shift(BlueOf(colour)));
      if (!taken(moved)) return moved;
    }
  }
  throw std::logic_error("no brightness of this colour escapes the reading");
}

// A read point of a cell, drawn two pixels wide and tall so that either
// rounding of the cell's reference point finds it.
constexpr std::array<Point, 4> kSpread{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};

void Paint(PageImage& image, Point corner, const ColourTest& test, PixelMask& mask) {
  for (const Point s : kSpread) {
    const Point p{corner.x + test.offset.x + s.x, corner.y + test.offset.y + s.y};
    image.Set(p, test.reference);
    mask.Mark(p);
  }
}

// At most every cell test and the blocked test; held in place, as a page
// settles hundreds of points each time it is drawn.
struct ForbiddenList {
  std::array<Forbidden, kCellTests.size() + 1> items;
  std::size_t count = 0;

  void Add(const Forbidden& f) { items[count++] = f; }
  std::span<const Forbidden> View() const { return {items.data(), count}; }
};

// The reference colours a pixel of the cell must not show: those of every
// test that reads it and would give another code, and the blocked colour
// when the cell is free.
ForbiddenList ForbiddenAt(Point offset, Cell content) {
  ForbiddenList forbidden;
  auto reads = [&](Point test) {
    return offset.x - test.x >= 0 && offset.x - test.x <= 1 && offset.y - test.y >= 0 && offset.y - test.y <= 1;
  };
  for (const CellTest& test : kCellTests) {
    if (test.code != content.code && reads(test.test.offset)) {
      forbidden.Add({test.test.reference, test.test.tolerance});
    }
  }
  if (!content.blocked && reads(kBlockedTest.offset)) {
    forbidden.Add({kBlockedTest.reference, kBlockedTest.tolerance});
  }
  return forbidden;
}

const CellTest* FirstTestOf(Code code) {
  const auto found =
      std::find_if(kCellTests.begin(), kCellTests.end(), [code](const CellTest& t) { return t.code == code; });
  return found == kCellTests.end() ? nullptr : &*found;
}

bool PointMatches(const PageImage& image, const SamplePoint& point, std::int16_t tolerance) {
  const Colour sample = image.At(point.offset);
  return ColoursMatch(sample, point.reference, tolerance) ||
         (point.hasAlternative && ColoursMatch(sample, point.alternative, tolerance));
}

// Moves a screen check's sample point off both of its references.
void SpoilSample(PageImage& image, const SamplePoint& point, std::int16_t tolerance) {
  const Forbidden both[] = {{point.reference, tolerance}, {point.alternative, tolerance}};
  image.Set(point.offset, Escape(image.At(point.offset), std::span(both, point.hasAlternative ? 2 : 1)));
}

}  // namespace

void SettleCellReading(PageImage& image, CellPos cell, Cell content, PixelMask& mask) {
  const Point corner = CellCorner(cell);
  auto settle = [&](Point test) {
    for (const Point s : kSpread) {
      const Point offset{test.x + s.x, test.y + s.y};
      const Point p{corner.x + offset.x, corner.y + offset.y};
      image.Set(p, Escape(image.At(p), ForbiddenAt(offset, content).View()));
      mask.Mark(p);
    }
  };
  for (const CellTest& test : kCellTests) {
    settle(test.test.offset);
    if (test.confirm) settle(test.confirmation.offset);
  }
  settle(kBlockedTest.offset);
  if (const CellTest* own = FirstTestOf(content.code)) {
    Paint(image, corner, own->test, mask);
    if (own->confirm) Paint(image, corner, own->confirmation, mask);
  }
  if (content.blocked) Paint(image, corner, kBlockedTest, mask);
}

void SettleScreenReading(PageImage& image, int row, PixelMask& mask) {
  const ScreenCheck& own = CheckOfRow(row);
  for (const SamplePoint* point : {&own.first, &own.second}) {
    image.Set(point->offset, point->reference);
    mask.Mark(point->offset);
  }
  for (int earlier = 1; earlier < row; ++earlier) {
    const ScreenCheck& check = CheckOfRow(earlier);
    if (!PointMatches(image, check.first, check.tolerance) || !PointMatches(image, check.second, check.tolerance)) {
      continue;
    }
    const SamplePoint& free = mask.Marked(check.first.offset) ? check.second : check.first;
    if (mask.Marked(free.offset)) throw std::logic_error("a screen's sample points are both held by the page");
    SpoilSample(image, free, check.tolerance);
  }
}

}  // namespace gw::practice
