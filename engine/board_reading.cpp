#include "engine/board_reading.h"

#include <algorithm>
#include <cstddef>

#include "engine/colour_match.h"

namespace gw {

namespace {

bool Matches(const ScreenCopy& copy, Point reference, const ColourTest& test) {
  return ColoursMatch(copy.SampleAt(reference, test.offset.x, test.offset.y), test.reference, test.tolerance);
}

// The first test in table order that accepts the cell. Stage 1 reads a point
// per test; each later stage reads its one point and tries its colours on
// that sample. A first colour that matches without its second point ends its
// stage, and the cell goes on to the next one.
std::int16_t FirstMatchingTest(const ScreenCopy& copy, Point reference) {
  bool sampled = false;
  Point sampledAt;
  Colour sample = 0;
  int skippedStage = 0;
  for (std::size_t i = 0; i < kCellTests.size(); ++i) {
    const CellTest& cell = kCellTests[i];
    if (cell.stage == skippedStage) continue;
    if (!sampled || !(sampledAt == cell.test.offset)) {
      sample = copy.SampleAt(reference, cell.test.offset.x, cell.test.offset.y);
      sampledAt = cell.test.offset;
      sampled = true;
    }
    if (!ColoursMatch(sample, cell.test.reference, cell.test.tolerance)) continue;
    if (!cell.confirm || Matches(copy, reference, cell.confirmation)) return static_cast<std::int16_t>(i);
    skippedStage = cell.stage;
  }
  return kNoTest;
}

void ReadCell(const ScreenCopy& copy, Point reference, Cell cell, BoardReading& reading) {
  reading.Blocked[cell.x][cell.y] = Matches(copy, reference, kBlockedTest);
  const std::int16_t test = FirstMatchingTest(copy, reference);
  if (test == kNoTest) return;
  const std::int16_t code = kCellTests[static_cast<std::size_t>(test)].code;
  reading.Board[cell.x][cell.y] = code;
  reading.DecidedBy[cell.x][cell.y] = test;
  if (code == kColourBomb) {
    reading.BombX = cell.x;
    reading.BombY = cell.y;
  } else {
    ++reading.ColourCount[static_cast<std::size_t>(code % kColourClasses)];
  }
}

// The distinct points of the blocked test and the cell tests, in the order
// they are first read.
struct SampleOffsets {
  std::array<Point, 2 * kCellTests.size() + 1> points{};
  std::size_t count = 0;

  constexpr void Add(Point p) {
    const auto end = points.begin() + static_cast<std::ptrdiff_t>(count);
    if (std::find(points.begin(), end, p) == end) points[count++] = p;
  }
};

constexpr SampleOffsets kSampleOffsets = [] {
  SampleOffsets offsets;
  offsets.Add(kBlockedTest.offset);
  for (const CellTest& cell : kCellTests) {
    offsets.Add(cell.test.offset);
    if (cell.confirm) offsets.Add(cell.confirmation.offset);
  }
  return offsets;
}();

}  // namespace

std::span<const Point> CellSampleOffsets() { return {kSampleOffsets.points.data(), kSampleOffsets.count}; }

BoardReading ReadBoard(const ScreenCopy& copy, Point origin) {
  BoardReading reading{};
  for (auto& column : reading.Board) column.fill(kEmpty);
  for (auto& column : reading.DecidedBy) column.fill(kNoTest);
  // Columns and rows are placed independently, so nine of each suffice.
  std::array<Point, kGridSize> diagonal{};
  for (int i = 1; i <= kBoardSize; ++i) diagonal[i] = CellReferencePoint(origin, {i, i});
  for (int y = 1; y <= kBoardSize; ++y) {
    for (int x = 1; x <= kBoardSize; ++x) {
      ReadCell(copy, {diagonal[x].x, diagonal[y].y}, {x, y}, reading);
    }
  }
  return reading;
}

}  // namespace gw
