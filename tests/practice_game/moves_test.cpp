/*
 * Plays PlaySwap over a table of SwapCase rows, each giving a starting board, the two positions
 * swapped, and the expected outcome kind, points, number of clearings and the content of chosen
 * cells afterwards. Every case works on a copy of its board and a GameRandom seeded with 7, so the
 * parameter stays the untouched reference and the run repeats exactly. Refused and wasted moves
 * must give the board back unchanged. Any other move must leave no match group and no empty cell
 * anywhere.
 */
#include <gtest/gtest.h>

#include <vector>

#include "practice_game/matches.h"
#include "practice_game/moves.h"
#include "test_boards.h"

namespace gw::practice {
namespace {

using testing::BoardWith;
using testing::Filler;

// One cell checked after the move. Cells not listed are not checked, so a case names only cells
// whose content follows from falls, swaps or left jewels.
struct Expect {
  CellPos at;
  Cell cell;
};

struct SwapCase {
  const char* name;
  Board board;
  CellPos a;
  CellPos b;
  MoveKind kind;
  int points;
  int clearings;
  std::vector<Expect> after;  // cells whose content the move decides
};

// An unblocked cell of the given code, the form most expected cells take.
Cell Plain(Code code) { return {code, false}; }

// Lets gtest show a failing case by its name rather than by the bytes of its Board.
void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }

// Parameterised over SwapCase, so every row of the table below runs as its own named test.
class SwapTest : public ::testing::TestWithParam<SwapCase> {};

TEST_P(SwapTest, SettlesAsExpected) {
  const SwapCase& c = GetParam();
  // PlaySwap changes the board in place. Keeping c.board intact lets the refused and wasted check
  // compare against it.
  Board board = c.board;
  // A fixed seed makes any refilled cells, and so any cascade, the same on every run.
  GameRandom random(7);
  const MoveOutcome outcome = PlaySwap(board, c.a, c.b, random);
  EXPECT_EQ(outcome.kind, c.kind);
  // The expected points go ten per cleared cell in the single clearings: three give 30, four 40,
  // five 50, a row and column of nine give 9 + 9 - 1 = 17 cells and 170, and the bomb case clears
  // 4 + 1 + 8 = 13 cells for 130.
  EXPECT_EQ(outcome.points, c.points);
  EXPECT_EQ(outcome.clearings, c.clearings);
  for (const Expect& e : c.after) {
    // On failure the message prints the cell's text form, which reads more plainly than the Cell's
    // fields.
    EXPECT_EQ(board[e.at], e.cell) << "cell " << e.at.column << "," << e.at.row << " holds " << CellText(board[e.at]);
  }
  // These two kinds must also leave every cell as it was, not just the listed ones, so the test
  // stops here.
  if (c.kind == MoveKind::Refused || c.kind == MoveKind::Wasted) {
    EXPECT_EQ(board, c.board);
    return;
  }
  // A move that cleared anything leaves the board full and still.
  EXPECT_TRUE(FindMatchGroups(board).empty());
  // Visits every cell by index through PosOf, so no position is missed.
  for (std::size_t i = 0; i < kCellCount; ++i) EXPECT_NE(board[Board::PosOf(i)].code, kEmpty);
}

// Worked fall: in ThreeClearAndTheColumnsFall the 0 at (3,8) swaps down, so (3,8) holds filler
// (3,9). Row 9 clears at columns 1 to 3, and each of those columns drops one. (1,9) then holds
// filler (1,8), (3,9) gets back filler (3,9), and (3,8) holds filler (3,7). In
// FirstKindBurstsItsSquare the square around (2,9) is cut off by the board's bottom edge, leaving
// rows 8 and 9 of columns 1 to 3. That is six cells and 60 points, and column 1 drops two, so
// (1,9) holds filler (1,7).
INSTANTIATE_TEST_SUITE_P(
    Moves, SwapTest,
    ::testing::Values(
        SwapCase{"NoLineIsWastedAndUndone", testing::FillerBoard(), {1, 1}, {2, 1}, MoveKind::Wasted, 0, 0, {}},
        SwapCase{"BlockedCellIsRefused",
                 BoardWith({{{1, 9}, "0*"}, {{2, 8}, "0"}, {{3, 9}, "0"}}),
                 {1, 9},
                 {2, 9},
                 MoveKind::Refused,
                 0,
                 0,
                 {}},
        SwapCase{"FarCellIsRefused", testing::FillerBoard(), {1, 1}, {3, 1}, MoveKind::Refused, 0, 0, {}},
        SwapCase{"EmptyCellIsRefused", BoardWith({{{2, 1}, "."}}), {1, 1}, {2, 1}, MoveKind::Refused, 0, 0, {}},
        SwapCase{"ThreeClearAndTheColumnsFall",
                 BoardWith({{{1, 9}, "0"}, {{2, 9}, "0"}, {{3, 8}, "0"}}),
                 {3, 8},
                 {3, 9},
                 MoveKind::Matching,
                 30,
                 1,
                 {{{1, 9}, Plain(Filler({1, 8}))},
                  {{2, 9}, Plain(Filler({2, 8}))},
                  {{3, 9}, Plain(Filler({3, 9}))},
                  {{3, 8}, Plain(Filler({3, 7}))},
                  {{4, 9}, Plain(Filler({4, 9}))}}},
        SwapCase{"FourLeaveAFirstKindWhereTheJewelMoved",
                 BoardWith({{{1, 9}, "0"}, {{2, 9}, "0"}, {{4, 9}, "0"}, {{3, 8}, "0"}}),
                 {3, 8},
                 {3, 9},
                 MoveKind::Matching,
                 40,
                 1,
                 {{{3, 9}, Plain(MakeJewel(0, JewelKind::First))}}},
        SwapCase{"FiveLeaveABomb",
                 BoardWith({{{1, 9}, "1"}, {{2, 9}, "1"}, {{4, 9}, "1"}, {{5, 9}, "1"}, {{3, 8}, "1"}}),
                 {3, 8},
                 {3, 9},
                 MoveKind::Matching,
                 50,
                 1,
                 {{{3, 9}, Plain(kColourBomb)}}},
        SwapCase{"AnLLeavesASecondKind",
                 BoardWith({{{1, 9}, "0"}, {{2, 9}, "0"}, {{3, 7}, "0"}, {{3, 8}, "0"}, {{4, 9}, "0"}}),
                 {3, 9},
                 {4, 9},
                 MoveKind::Matching,
                 50,
                 1,
                 {{{3, 9}, Plain(MakeJewel(0, JewelKind::Second))}}},
        // The third-kind jewel is left where the lines crossed, then falls.
        SwapCase{"SixLeaveAThirdKind",
                 BoardWith({{{3, 6}, "0"}, {{1, 7}, "0"}, {{2, 7}, "0"}, {{4, 7}, "0"}, {{3, 8}, "0"}, {{3, 9}, "0"}}),
                 {3, 6},
                 {3, 7},
                 MoveKind::Matching,
                 60,
                 1,
                 {{{3, 9}, Plain(MakeJewel(0, JewelKind::Third))}}},
        // Column 3 falls by three; what lands in row 9 completes a line of 1s.
        SwapCase{"FallingJewelsCascade",
                 BoardWith({{{1, 9}, "1"},
                            {{2, 9}, "1"},
                            {{3, 6}, "1"},
                            {{3, 7}, "0"},
                            {{3, 8}, "0"},
                            {{3, 9}, "2"},
                            {{4, 9}, "0"}}),
                 {3, 9},
                 {4, 9},
                 MoveKind::Matching,
                 30 + 60,
                 2,
                 {{{1, 9}, Plain(Filler({1, 8}))}, {{4, 9}, Plain(2)}}},
        SwapCase{
            "BlockedNeighboursAreFreedOthersStay",
            BoardWith({{{1, 9}, "0"}, {{2, 9}, "0"}, {{3, 8}, "0"}, {{4, 9}, "4*"}, {{1, 8}, "3*"}, {{6, 9}, "4*"}}),
            {3, 8},
            {3, 9},
            MoveKind::Matching,
            30,
            1,
            {{{4, 9}, Plain(4)}, {{1, 9}, Plain(3)}, {{6, 9}, Cell{4, true}}}},
        SwapCase{"FirstKindBurstsItsSquare",
                 BoardWith({{{1, 9}, "0"}, {{2, 9}, "6"}, {{3, 8}, "0"}}),
                 {3, 8},
                 {3, 9},
                 MoveKind::Matching,
                 60,
                 1,
                 {{{1, 9}, Plain(Filler({1, 7}))}}},
        SwapCase{"SecondKindBurstsItsRowAndColumn",
                 BoardWith({{{1, 9}, "0"}, {{2, 9}, "12"}, {{3, 8}, "0"}}),
                 {3, 8},
                 {3, 9},
                 MoveKind::Matching,
                 170,
                 1,
                 {{{5, 9}, Plain(Filler({5, 8}))}}},
        SwapCase{"ThirdKindBurstsThreeRowsAndThreeColumns",
                 BoardWith({{{1, 5}, "0"}, {{2, 5}, "18"}, {{3, 4}, "0"}}),
                 {3, 4},
                 {3, 5},
                 MoveKind::Matching,
                 10 * (3 * 9 + 3 * 9 - 9),
                 1,
                 {}},
        // Four jewels of colour 1 and the bomb go; the first-kind one among
        // them bursts eight more cells.
        SwapCase{"BombClearsTheJewelsColour",
                 BoardWith({{{5, 5}, "24"}, {{5, 6}, "1"}, {{1, 1}, "1"}, {{9, 9}, "1*"}, {{2, 7}, "7"}}),
                 {5, 5},
                 {5, 6},
                 MoveKind::Bomb,
                 130,
                 1,
                 {{{9, 9}, Plain(Filler({9, 8}))}}},
        SwapCase{"BlockedBombIsRefused",
                 BoardWith({{{5, 5}, "24*"}, {{5, 6}, "1"}}),
                 {5, 5},
                 {5, 6},
                 MoveKind::Refused,
                 0,
                 0,
                 {}}),
    [](const ::testing::TestParamInfo<SwapCase>& info) { return info.param.name; });

}  // namespace
}  // namespace gw::practice
