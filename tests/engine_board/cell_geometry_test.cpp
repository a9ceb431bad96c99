/*
 * Checks the pixel arithmetic that maps a board cell to screen points. CellReferencePoint gives a
 * cell's anchor relative to the game origin. CellClickPoint spreads a point from that anchor using
 * two random draws. Each table row gives an origin, a cell and the expected point, with the
 * fractional value it rounds from noted beside it. The fault tables place points just past the
 * 32-bit range and expect TurnFault.
 */
#include "engine/cell_geometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <utility>

#include "engine/arithmetic.h"

namespace gw {
namespace {

constexpr std::int32_t kMaxCoordinate = std::numeric_limits<std::int32_t>::max();
// The lowest origin shows that the lower end of the range adds without fault when the offset is
// positive.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// One row per check: the cell's point is expected to equal origin plus the cell's rounded offset.
struct ReferenceCase {
  Point origin;
  Cell cell;
  Point expected;
};

// Column and row 5 sit on a half pixel, which goes to the even neighbour:
// the point moves relative to the origin with the origin's parity.
const ReferenceCase kReferenceCases[] = {
    {{0, 0}, {1, 1}, {215, 73}},
    {{0, 0}, {2, 2}, {266, 124}},      // 265.625, 123.625
    {{0, 0}, {3, 3}, {316, 174}},      // 316.25, 174.25
    {{0, 0}, {4, 4}, {367, 225}},      // 366.875, 224.875
    {{0, 0}, {5, 5}, {418, 276}},      // 417.5, 275.5: up to even
    {{1, 1}, {5, 5}, {418, 276}},      // 418.5, 276.5: down to even
    {{2, 3}, {5, 5}, {420, 278}},      // 419.5, 278.5
    {{100, 101}, {5, 5}, {518, 376}},  // 517.5, 376.5
    {{-1, -1}, {5, 5}, {416, 274}},    // 416.5, 274.5
    {{-1000, -1000}, {5, 5}, {-582, -724}},
    {{0, 0}, {7, 7}, {519, 377}},  // 518.75, 376.75
    {{0, 0}, {9, 9}, {620, 478}},
    {{0, 0}, {9, 1}, {620, 73}},
    {{kMin, kMin}, {1, 1}, {kMin + 215, kMin + 73}},
    {{kMaxCoordinate - 215, kMaxCoordinate - 73}, {1, 1}, {kMaxCoordinate, kMaxCoordinate}},
    {{kMaxCoordinate - 620, kMaxCoordinate - 478}, {9, 9}, {kMaxCoordinate, kMaxCoordinate}},
};

// The table rows have no names, so each failure prints its origin and cell.
TEST(CellReferencePoint, FollowsPitchAndRoundsHalvesToEven) {
  for (const ReferenceCase& c : kReferenceCases) {
    EXPECT_EQ(CellReferencePoint(c.origin, c.cell), c.expected)
        << "origin " << c.origin.x << "," << c.origin.y << " cell " << c.cell.x << "," << c.cell.y;
  }
}

// The origin plus the first cell's offset must fit, and so must the point.
const std::pair<Point, Cell> kReferenceFaults[] = {
    {{kMaxCoordinate - 214, 0}, {1, 1}}, {{0, kMaxCoordinate - 72}, {1, 1}},  {{kMaxCoordinate - 215, 0}, {2, 1}},
    {{kMaxCoordinate - 619, 0}, {9, 1}}, {{0, kMaxCoordinate - 477}, {1, 9}},
};

// Cell (1, 1) sits 215 and 73 pixels from the origin, so an origin of max - 214 lands one past the
// maximum. An origin of max - 215 fits for cell 1 but faults for cell 2, which lies further right.
TEST(CellReferencePoint, PointsBeyond32BitsFault) {
  for (const auto& [origin, cell] : kReferenceFaults) {
    EXPECT_THROW(CellReferencePoint(origin, cell), TurnFault) << origin.x << "," << origin.y;
  }
}

struct ClickCase {
  Point origin;
  Cell cell;
  double r1;
  double r2;
  Point expected;
};

// 1 - 2^-24 is the largest float below 1, so it stands for the highest draw the random source can
// give.
constexpr double kJustBelowOne = 1.0 - 1.0 / 16777216.0;  // the largest draw

const ClickCase kClickCases[] = {
    {{0, 0}, {1, 1}, 0.0, 0.0, {231, 89}},
    {{0, 0}, {1, 1}, kJustBelowOne, kJustBelowOne, {247, 105}},  // 16 more, never 17
    {{0, 0}, {1, 1}, 0.5, 0.25, {239, 93}},                      // floor(8.5), floor(4.25)
    {{0, 0}, {2, 1}, 0.0, 0.0, {282, 89}},                       // 281.625
    {{0, 0}, {5, 5}, 0.0, 0.0, {434, 292}},                      // 433.5, 291.5: up to even
    {{0, 0}, {5, 5}, 0.06, 0.06, {434, 292}},                    // 434.5, 292.5: down to even
    {{0, 0}, {5, 5}, 0.12, 0.12, {436, 294}},                    // 435.5, 293.5
    {{1, 1}, {5, 5}, 0.0, 0.0, {434, 292}},                      // 434.5, 292.5
    {{100, 50}, {3, 9}, 0.0, 0.5, {432, 552}},
    {{100, 50}, {4, 9}, 0.99, 0.25, {499, 548}},
};

// With zero draws the click lands 16 pixels right of and below the reference point (231, 89
// against 215, 73). Each draw adds up to 16 more pixels, floored before the half-pixel rounding.
TEST(CellClickPoint, LandsInsetAndSpreadFromTheReferencePoint) {
  for (const ClickCase& c : kClickCases) {
    EXPECT_EQ(CellClickPoint(c.origin, c.cell, c.r1, c.r2), c.expected)
        << "cell " << c.cell.x << "," << c.cell.y << " r " << c.r1 << "," << c.r2;
  }
}

TEST(CellClickPoint, PointsBeyond32BitsFault) {
  // Placed 32 pixels short on each axis, the highest draw lands exactly on the maximum. One pixel
  // more on either axis must fault, even with the other axis at a zero draw.
  const Point origin{kMaxCoordinate - 215 - 32, kMaxCoordinate - 73 - 32};
  EXPECT_EQ(CellClickPoint(origin, {1, 1}, kJustBelowOne, kJustBelowOne), (Point{kMaxCoordinate, kMaxCoordinate}));
  EXPECT_THROW(CellClickPoint({origin.x + 1, 0}, {1, 1}, kJustBelowOne, 0), TurnFault);
  EXPECT_THROW(CellClickPoint({0, origin.y + 1}, {1, 1}, 0, kJustBelowOne), TurnFault);
}

}  // namespace
}  // namespace gw
