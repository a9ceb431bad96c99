/*
 * Tests ReadBoard against boards painted pixel by pixel with BoardPainter. Each cell is decided by
 * the first matching test in the engine's table, so the cases check each stage's colours, the
 * tolerances, stage 4's second point and the order between stages. Further tests round-trip whole
 * boards through text and check the colour counts, the bomb position, the blocked test, the shift
 * of column and row 5 with the origin's parity, reads outside the copy, and origins whose reads
 * pass the 32-bit range.
 */
#include "engine/board_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "board_painter.h"
#include "board_text.h"
#include "engine/arithmetic.h"

namespace gw {
namespace {

using test::BoardPainter;

// One pixel at an offset from a cell's reference point.
struct Paint {
  Point offset;
  Colour colour;
};

// The pixels painted into one cell and the code ReadBoard should give, -1 where no test matches.
struct CellCase {
  std::string name;
  std::vector<Paint> paints;
  int code;
};

// The colours as the game draws them, written out here rather than taken
// from the engine's table so that a slip in the table shows.
const CellCase kCellCases[] = {
    {"stage 1 blue", {{{32, 30}, Rgb(0, 41, 147)}}, 0},
    {"stage 1 green", {{{27, 34}, Rgb(42, 120, 8)}}, 1},
    {"stage 1 orange", {{{23, 26}, Rgb(220, 65, 0)}}, 2},
    {"stage 1 purple", {{{9, 19}, Rgb(241, 204, 250)}}, 3},
    {"stage 1 red", {{{30, 30}, Rgb(123, 1, 8)}}, 4},
    {"stage 1 yellow", {{{30, 23}, Rgb(236, 173, 13)}}, 5},
    {"stage 2 blue", {{{23, 34}, Rgb(0, 82, 139)}}, 0},
    {"stage 2 green", {{{23, 34}, Rgb(36, 104, 1)}}, 1},
    {"stage 2 orange", {{{23, 34}, Rgb(226, 61, 1)}}, 2},
    {"stage 2 purple", {{{23, 34}, Rgb(114, 9, 152)}}, 3},
    {"stage 2 red", {{{23, 34}, Rgb(187, 11, 45)}}, 4},
    {"stage 2 yellow", {{{23, 34}, Rgb(242, 166, 22)}}, 5},
    {"stage 3 code 6", {{{23, 30}, Rgb(1, 42, 149)}}, 6},
    {"stage 3 code 7", {{{23, 30}, Rgb(19, 69, 4)}}, 7},
    {"stage 3 code 8", {{{23, 30}, Rgb(156, 17, 0)}}, 8},
    {"stage 3 code 9", {{{23, 30}, Rgb(72, 0, 112)}}, 9},
    {"stage 3 code 10", {{{23, 30}, Rgb(121, 1, 8)}}, 10},
    {"stage 3 code 11", {{{23, 30}, Rgb(193, 86, 10)}}, 11},
    {"stage 4 code 12", {{{31, 23}, Rgb(3, 53, 159)}, {{24, 24}, Rgb(158, 214, 254)}}, 12},
    {"stage 4 code 13", {{{31, 23}, Rgb(20, 71, 8)}}, 13},
    {"stage 4 code 14", {{{31, 23}, Rgb(156, 17, 0)}}, 14},
    {"stage 4 code 15", {{{31, 23}, Rgb(78, 5, 121)}}, 15},
    {"stage 4 code 16", {{{31, 23}, Rgb(120, 5, 12)}}, 16},
    {"stage 4 code 17", {{{31, 23}, Rgb(194, 85, 8)}}, 17},
    {"stage 5 code 18", {{{28, 33}, Rgb(14, 126, 254)}}, 18},
    {"stage 5 code 19", {{{28, 33}, Rgb(26, 156, 14)}}, 19},
    {"stage 5 code 20", {{{28, 33}, Rgb(255, 84, 1)}}, 20},
    {"stage 5 code 21", {{{28, 33}, Rgb(148, 40, 204)}}, 21},
    {"stage 5 code 22", {{{28, 33}, Rgb(230, 32, 112)}}, 22},
    {"stage 5 code 23", {{{28, 33}, Rgb(246, 171, 14)}}, 23},
    {"stage 5 colour bomb", {{{28, 33}, Rgb(98, 186, 92)}}, 24},
    {"nothing painted", {}, -1},
    {"blocked alone is no jewel", {{{19, 32}, Rgb(52, 171, 110)}}, -1},
    {"invalid pixels read as white",
     {{{32, 30}, -1}, {{23, 34}, -1}, {{23, 30}, -1}, {{31, 23}, -1}, {{28, 33}, -1}},
     -1},
    // Tolerances: a channel may differ by one less than the tolerance.
    {"tolerance 9 holds at 8", {{{23, 30}, Rgb(156, 25, 0)}}, 8},
    {"tolerance 9 fails at 9", {{{23, 30}, Rgb(156, 26, 0)}}, -1},
    {"tolerance 19 holds at 18", {{{31, 23}, Rgb(96, 5, 121)}}, 15},
    {"tolerance 19 fails at 19", {{{31, 23}, Rgb(97, 5, 121)}}, -1},
    {"tolerance 29 holds at 28", {{{28, 33}, Rgb(98, 186, 64)}}, 24},
    {"tolerance 29 fails at 29", {{{28, 33}, Rgb(98, 186, 63)}}, -1},
    // Order: the first test that matches decides.
    {"stage 1 shadows stage 2", {{{32, 30}, Rgb(0, 41, 147)}, {{23, 34}, Rgb(36, 104, 1)}}, 0},
    {"stage 1 shadows stage 5", {{{9, 19}, Rgb(241, 204, 250)}, {{28, 33}, Rgb(98, 186, 92)}}, 3},
    {"stage 1 in table order", {{{30, 23}, Rgb(236, 173, 13)}, {{27, 34}, Rgb(42, 120, 8)}}, 1},
    {"stage 2 before stage 3", {{{23, 34}, Rgb(114, 9, 152)}, {{23, 30}, Rgb(1, 42, 149)}}, 3},
    {"stage 3 before stage 5", {{{23, 30}, Rgb(72, 0, 112)}, {{28, 33}, Rgb(14, 126, 254)}}, 9},
    {"code 8 and 14 share a colour: 8 first", {{{23, 30}, Rgb(156, 17, 0)}, {{31, 23}, Rgb(156, 17, 0)}}, 8},
    // Stage 4's first colour needs its second point; without it the stage ends.
    {"code 12 without its second point", {{{31, 23}, Rgb(3, 53, 159)}}, -1},
    {"code 12 second point off by 9", {{{31, 23}, Rgb(3, 53, 159)}, {{24, 24}, Rgb(167, 214, 254)}}, -1},
    {"code 12 second point off by 8", {{{31, 23}, Rgb(3, 53, 159)}, {{24, 24}, Rgb(166, 214, 254)}}, 12},
    {"code 12 first point at tolerance 19", {{{31, 23}, Rgb(21, 53, 159)}, {{24, 24}, Rgb(158, 214, 254)}}, 12},
    {"code 12 failing goes on to stage 5", {{{31, 23}, Rgb(3, 53, 159)}, {{28, 33}, Rgb(26, 156, 14)}}, 19},
    {"code 12 passing shadows stage 5",
     {{{31, 23}, Rgb(3, 53, 159)}, {{24, 24}, Rgb(158, 214, 254)}, {{28, 33}, Rgb(26, 156, 14)}},
     12},
};

TEST(ReadBoard, EachStageInItsOrder) {
  // A cell away from column and row 5, so the origin's parity plays no part.
  const Cell cell{3, 4};
  for (const CellCase& c : kCellCases) {
    BoardPainter painter({40, 30});
    for (const Paint& paint : c.paints) painter.PaintAt(cell, paint.offset, paint.colour);
    // The copy's screen starts at (0, 0), so reading at the painting's origin finds each painted
    // pixel.
    const BoardReading reading = ReadBoard(painter.Copy(), {40, 30});
    EXPECT_EQ(reading.Board[cell.x][cell.y], c.code) << c.name;
    if (c.code >= 0) {
      // DecidedBy holds an index into kCellTests; the test there must give the expected code, so
      // the cell was decided as the case meant, including where two tests share a colour.
      const CellTest& decided = kCellTests[static_cast<std::size_t>(reading.DecidedBy[cell.x][cell.y])];
      EXPECT_EQ(decided.code, c.code) << c.name;
    } else {
      // No match leaves kNoTest, not an index.
      EXPECT_EQ(reading.DecidedBy[cell.x][cell.y], kNoTest) << c.name;
    }
    // Every other cell, row and column 0 included, must stay empty: a paint must not leak into a
    // neighbour.
    for (int x = 0; x < kGridSize; ++x) {
      for (int y = 0; y < kGridSize; ++y) {
        if (!(Cell{x, y} == cell)) {
          EXPECT_EQ(reading.Board[x][y], kEmpty) << c.name << " at " << x << "," << y;
        }
      }
    }
  }
}

// A board painted from text reads back as the same text, counts and bomb.
const test::BoardRows kRoundTrips[] = {
    {{"0 1 2 3 4 5 6 7 8", "9 10 11 12 13 14 15 16 17", "18 19 20 21 22 23 24 . .", ". . . . . . . . .",
      "0* 1* . . .* . . . 5", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", "24 . . . . . . . 2*"}},
    {{"0 0 0 0 0 0 0 0 0", "1 1 1 1 1 1 1 1 1", "2 2 2 2 2 2 2 2 2", "3 3 3 3 3 3 3 3 3", "4 4 4 4 4 4 4 4 4",
      "5 5 5 5 5 5 5 5 5", "6 12 18 7 13 19 8 14 20", "9 15 21 10 16 22 11 17 23", "24 24 24 24 24 24 24 24 24"}},
};

TEST(ReadBoard, ReadsEveryCellOfAPaintedBoard) {
  for (const test::BoardRows& rows : kRoundTrips) {
    // ParseBoard gives the expected board; the reader must give back the same text, colour counts
    // and bomb position.
    const BoardReading expected = test::ParseBoard(rows);
    // Both coordinates odd, so column and row 5 are read at their odd-origin points.
    BoardPainter painter({7, 3});
    painter.PaintBoard(expected);
    const BoardReading reading = ReadBoard(painter.Copy(), {7, 3});
    EXPECT_EQ(test::BoardText(reading), test::BoardText(expected));
    EXPECT_EQ(reading.ColourCount, expected.ColourCount);
    EXPECT_EQ(reading.BombX, expected.BombX);
    EXPECT_EQ(reading.BombY, expected.BombY);
  }
}

TEST(ReadBoard, CountsColourClassesBlockedCellsIncludedBombsNot) {
  BoardPainter painter;
  // Class 2 as plain, each special kind and blocked; class 0 once; a bomb.
  painter.PaintCode({1, 1}, 2);
  painter.PaintCode({2, 1}, 8);
  painter.PaintCode({3, 1}, 14);
  painter.PaintCode({4, 1}, 20);
  painter.PaintCode({5, 1}, 2);
  painter.PaintBlocked({5, 1});
  painter.PaintCode({9, 9}, 6);
  painter.PaintCode({6, 6}, 24);
  painter.PaintBlocked({7, 7});  // blocked and empty: nothing to count
  const BoardReading reading = ReadBoard(painter.Copy(), {0, 0});
  // Codes 2, 8, 14, 20 and the blocked 2 make five for class 2, and code 6 one for class 0; the
  // bomb 24 and the empty blocked cell add nothing.
  const std::array<std::int16_t, 7> expected{1, 0, 5, 0, 0, 0, 0};
  EXPECT_EQ(reading.ColourCount, expected);
  EXPECT_TRUE(reading.Blocked[5][1]);
  EXPECT_EQ(reading.Board[5][1], 2);
  EXPECT_TRUE(reading.Blocked[7][7]);
  EXPECT_EQ(reading.Board[7][7], kEmpty);
  EXPECT_EQ(reading.BombX, 6);
  EXPECT_EQ(reading.BombY, 6);
}

struct BlockedCase {
  Point offset;
  Colour colour;
  bool blocked;
};

const BlockedCase kBlockedCases[] = {
    {{19, 32}, Rgb(52, 171, 110), true},  {{19, 32}, Rgb(60, 163, 118), true},  // each channel 8 off
    {{19, 32}, Rgb(61, 171, 110), false},                                       // red 9 off
    {{19, 32}, Rgb(52, 171, 101), false},                                       // blue 9 off
    {{20, 32}, Rgb(52, 171, 110), false},                                       // beside the point
};

TEST(ReadBoard, BlockedTestAtItsPointAndTolerance) {
  for (const BlockedCase& c : kBlockedCases) {
    BoardPainter painter;
    // Cell (9, 9) gets only the blocked pixel, and only its Blocked flag is checked.
    painter.PaintAt({9, 9}, c.offset, c.colour);
    EXPECT_EQ(ReadBoard(painter.Copy(), {0, 0}).Blocked[9][9], c.blocked)
        << c.offset.x << "," << c.offset.y << " colour " << c.colour;
  }
}

// Bombs painted, and the one ReadBoard should keep.
struct BombCase {
  std::vector<Cell> bombs;
  Cell remembered;
};

const BombCase kBombCases[] = {
    {{{7, 2}, {2, 5}}, {2, 5}},          // a lower row wins over a column further right
    {{{3, 4}, {8, 4}}, {8, 4}},          // the same row: further right wins
    {{{9, 9}, {1, 1}, {5, 5}}, {9, 9}},  // painting order plays no part
};

TEST(ReadBoard, RemembersTheLastBombInReadingOrder) {
  for (const BombCase& c : kBombCases) {
    BoardPainter painter;
    // The reader keeps the last bomb it meets, going down the rows and across each row, whatever
    // order they were painted in.
    for (const Cell& bomb : c.bombs) painter.PaintCode(bomb, kColourBomb);
    const BoardReading reading = ReadBoard(painter.Copy(), {0, 0});
    EXPECT_EQ(reading.BombX, c.remembered.x);
    EXPECT_EQ(reading.BombY, c.remembered.y);
  }
}

TEST(ReadBoard, NoBombLeavesBombXAtMinusOne) {
  BoardPainter painter;
  painter.PaintCode({5, 5}, 3);
  // -1 marks that no bomb was found.
  EXPECT_EQ(ReadBoard(painter.Copy(), {0, 0}).BombX, -1);
}

struct ParityCase {
  Point origin;
  Point paintedAt;  // from the origin, for the stage-1 blue point of cell (5, 5)
  int code;
};

// Cell (5, 5) lies 417.5 + origin across and 275.5 + origin down: an even
// origin rounds up, an odd one down, so one painted pixel is read only when
// the origin has the parity it was painted for.
const ParityCase kParityCases[] = {
    {{100, 100}, {418 + 32, 276 + 30}, 0},  {{101, 101}, {418 + 32, 276 + 30}, -1},
    {{101, 101}, {417 + 32, 275 + 30}, 0},  {{100, 100}, {417 + 32, 275 + 30}, -1},
    {{100, 101}, {418 + 32, 275 + 30}, 0},  {{101, 100}, {417 + 32, 276 + 30}, 0},
    {{101, 100}, {418 + 32, 276 + 30}, -1},
};

// Each case paints stage 1 blue at offset (32, 30) from one rounding of cell (5, 5): with the
// pixel at (449, 305), origin (101, 101) reads code 0 and origin (100, 100) reads -1; mixed
// parities round across and down separately.
TEST(ReadBoard, ColumnAndRowFiveFollowTheOriginsParity) {
  for (const ParityCase& c : kParityCases) {
    BoardPainter painter(c.origin);
    painter.PaintPixel(c.paintedAt, Rgb(0, 41, 147));
    const BoardReading reading = ReadBoard(painter.Copy(), c.origin);
    EXPECT_EQ(reading.Board[5][5], c.code) << "origin " << c.origin.x << "," << c.origin.y;
  }
}

TEST(ReadBoard, OtherColumnsDoNotDependOnParity) {
  for (const Point origin : {Point{100, 100}, Point{101, 101}}) {
    BoardPainter painter(origin);
    painter.PaintCode({4, 6}, 1);
    painter.PaintCode({6, 4}, 1);
    const BoardReading reading = ReadBoard(painter.Copy(), origin);
    // Columns 4 and 6 lie at 367 and 468 across, 50.5 either side of column 5's 417.5, for both
    // origins.
    EXPECT_EQ(CellReferencePoint(origin, {4, 6}).x - origin.x, 367);
    EXPECT_EQ(CellReferencePoint(origin, {6, 4}).x - origin.x, 468);
    EXPECT_EQ(reading.Board[4][6], 1);
    EXPECT_EQ(reading.Board[6][4], 1);
  }
}

TEST(ReadBoard, OutsideTheCopyEveryCellIsEmpty) {
  // An empty copy has nothing to read, so every cell sees only invalid pixels.
  const ScreenCopy nothing;
  // Even the lowest 32-bit x must read as an empty board without a fault.
  for (const Point origin : {Point{0, 0}, Point{-5000, 300}, Point{std::numeric_limits<std::int32_t>::min(), 0}}) {
    const BoardReading reading = ReadBoard(nothing, origin);
    for (int x = 0; x < kGridSize; ++x) {
      for (int y = 0; y < kGridSize; ++y) {
        EXPECT_EQ(reading.Board[x][y], kEmpty);
        EXPECT_FALSE(reading.Blocked[x][y]);
      }
    }
    // No cell read means every colour class counts zero.
    EXPECT_EQ(reading.ColourCount, (std::array<std::int16_t, 7>{}));
    EXPECT_EQ(reading.BombX, -1);
  }
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The farthest point read lies 620 + 32 pixels across and 478 + 34 down.
TEST(ReadBoard, AnOriginWhoseReadsPass32BitsFaults) {
  const ScreenCopy nothing;
  // kMax - 652 plus 652 across and kMax - 512 plus 512 down land exactly on kMax, so the farthest
  // reads still fit; one more in either direction throws.
  EXPECT_NO_THROW(ReadBoard(nothing, {kMax - 652, kMax - 512}));
  EXPECT_THROW(ReadBoard(nothing, {kMax - 651, 0}), TurnFault);
  EXPECT_THROW(ReadBoard(nothing, {0, kMax - 511}), TurnFault);
  // At kMax itself, even the nearest read passes the limit.
  EXPECT_THROW(ReadBoard(nothing, {kMax, 0}), TurnFault);
}

TEST(CellSampleOffsets, ListsEveryPointACellMayRead) {
  // Copied into a vector to compare in order: the blocked point first, then each distinct point of
  // the tests in table order, with code 12's second point (24, 24) straight after its first.
  std::vector<Point> offsets(CellSampleOffsets().begin(), CellSampleOffsets().end());
  const std::vector<Point> expected{{19, 32}, {32, 30}, {27, 34}, {23, 26}, {9, 19},  {30, 30},
                                    {30, 23}, {23, 34}, {23, 30}, {31, 23}, {24, 24}, {28, 33}};
  EXPECT_EQ(offsets, expected);
}

}  // namespace
}  // namespace gw
