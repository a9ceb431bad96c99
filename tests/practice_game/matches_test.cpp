/*
 * Checks FindMatchGroups on hand-made boards: a single group per shape with its size and the
 * special that SpecialLeftBy gives, boards with no line, and separate lines as separate groups. It
 * also checks that CompletesLine looks both ways, and that GenerateBoard follows its seed and
 * makes boards with no line, at least one move and the asked number of blocked cells. Last, it
 * checks when HasMove counts a colour bomb.
 */
#include <gtest/gtest.h>

#include "practice_game/board_generator.h"
#include "practice_game/matches.h"
#include "test_boards.h"

namespace gw::practice {
namespace {

using testing::BoardWith;
using testing::FillerBoard;

// One shape: its board, the number of cells in its only group, and the special that group should
// leave.
struct GroupCase {
  const char* name;
  Board board;
  std::size_t cells;
  Code special;
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class MatchGroupTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(MatchGroupTest, FindsOneGroupAndTheSpecialItLeaves) {
  const GroupCase& c = GetParam();
  const std::vector<MatchGroup> groups = FindMatchGroups(c.board);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].cells.size(), c.cells);
  // The special depends on the group and on the code of its first cell, so that cell's code on the
  // case board matters.
  EXPECT_EQ(SpecialLeftBy(groups[0], c.board[groups[0].cells.front()].code), c.special);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MatchGroupTest,
    ::testing::Values(
        GroupCase{"RowOfThree", BoardWith({{{1, 9}, "0"}, {{2, 9}, "0"}, {{3, 9}, "0"}}), 3, kEmpty},
        GroupCase{"ColumnOfThreeWithSpecials", BoardWith({{{4, 2}, "7"}, {{4, 3}, "13"}, {{4, 4}, "1"}}), 3, kEmpty},
        GroupCase{"RowOfFour", BoardWith({{{2, 5}, "1"}, {{3, 5}, "1"}, {{4, 5}, "1"}, {{5, 5}, "1"}}), 4,
                  MakeJewel(1, JewelKind::First)},
        GroupCase{"ColumnOfFive",
                  BoardWith({{{9, 1}, "0"}, {{9, 2}, "0"}, {{9, 3}, "0"}, {{9, 4}, "0"}, {{9, 5}, "0"}}), 5,
                  kColourBomb},
        GroupCase{"RowOfSix",
                  BoardWith({{{1, 1}, "1"}, {{2, 1}, "1"}, {{3, 1}, "1"}, {{4, 1}, "1"}, {{5, 1}, "1"}, {{6, 1}, "1"}}),
                  6, kColourBomb},
        GroupCase{"LShape", BoardWith({{{1, 7}, "0"}, {{1, 8}, "0"}, {{1, 9}, "0"}, {{2, 9}, "0"}, {{3, 9}, "0"}}), 5,
                  MakeJewel(0, JewelKind::Second)},
        GroupCase{"TShape", BoardWith({{{4, 4}, "1"}, {{5, 4}, "1"}, {{6, 4}, "1"}, {{5, 5}, "1"}, {{5, 6}, "1"}}), 5,
                  MakeJewel(1, JewelKind::Second)},
        GroupCase{"CrossOfSix",
                  BoardWith({{{1, 7}, "0"}, {{2, 7}, "0"}, {{3, 7}, "0"}, {{4, 7}, "0"}, {{3, 8}, "0"}, {{3, 9}, "0"}}),
                  6, MakeJewel(0, JewelKind::Third)},
        GroupCase{"ThreeBombsLeaveNothing", BoardWith({{{6, 6}, "24"}, {{7, 6}, "24"}, {{8, 6}, "24"}}), 3, kEmpty}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return info.param.name; });

TEST(MatchGroups, EmptyCellsBlockedCellsAndBrokenLines) {
  EXPECT_TRUE(FindMatchGroups(FillerBoard()).empty());
  // The filler board, a row of "." cells, a row broken at column 3, and a row starting with the
  // "24" code each give no group.
  EXPECT_TRUE(FindMatchGroups(BoardWith({{{1, 1}, "."}, {{2, 1}, "."}, {{3, 1}, "."}})).empty());
  EXPECT_TRUE(FindMatchGroups(BoardWith({{{1, 1}, "0"}, {{2, 1}, "0"}, {{4, 1}, "0"}})).empty());
  EXPECT_TRUE(FindMatchGroups(BoardWith({{{1, 1}, "24"}, {{2, 1}, "0"}, {{3, 1}, "0"}})).empty());
  // A blocked jewel lines up like any other.
  EXPECT_EQ(FindMatchGroups(BoardWith({{{1, 1}, "0*"}, {{2, 1}, "0"}, {{3, 1}, "0"}})).size(), 1u);
}

TEST(MatchGroups, SeparateLinesAreSeparateGroups) {
  const Board board =
      BoardWith({{{1, 1}, "0"}, {{2, 1}, "0"}, {{3, 1}, "0"}, {{7, 9}, "1"}, {{8, 9}, "1"}, {{9, 9}, "1"}});
  EXPECT_EQ(FindMatchGroups(board).size(), 2u);
}

TEST(MatchGroups, CompletesLineLooksBothWays) {
  const Board board = BoardWith({{{4, 4}, "0"}, {{6, 4}, "0"}, {{2, 2}, "1"}, {{2, 3}, "1"}});
  // Code 0 at (5,4) lands between the 0s at (4,4) and (6,4), but code 1 there matches nothing.
  EXPECT_TRUE(CompletesLine(board, {5, 4}, 0));  // one on each side
  EXPECT_TRUE(CompletesLine(board, {2, 4}, 1));  // two above
  EXPECT_TRUE(CompletesLine(board, {2, 1}, 1));  // two below
  EXPECT_FALSE(CompletesLine(board, {5, 4}, 1));
  EXPECT_FALSE(CompletesLine(board, {3, 4}, 0));
}

TEST(GeneratedBoards, HoldNoLineAndAlwaysAMoveAndTheirBlockedCells) {
  // 300 seeds, with blocked counts from 0 to 12 taken from seed % 13.
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    GameRandom random(seed);
    const int blocked = static_cast<int>(seed % 13);
    const Board board = GenerateBoard(random, blocked);
    EXPECT_TRUE(FindMatchGroups(board).empty()) << "seed " << seed;
    EXPECT_TRUE(HasMove(board)) << "seed " << seed;
    int seen = 0;
    for (std::size_t i = 0; i < kCellCount; ++i) {
      const Cell cell = board[Board::PosOf(i)];
      // Generated cells hold only plain codes below kColourClasses, never specials.
      EXPECT_TRUE(cell.code >= 0 && cell.code < kColourClasses) << "seed " << seed;
      seen += cell.blocked ? 1 : 0;
    }
    EXPECT_EQ(seen, blocked) << "seed " << seed;
  }
}

TEST(GeneratedBoards, FollowTheSeed) {
  GameRandom a(42);
  GameRandom b(42);
  GameRandom c(43);
  const Board first = GenerateBoard(a, 3);
  EXPECT_EQ(first, GenerateBoard(b, 3));
  EXPECT_NE(first, GenerateBoard(c, 3));
}

TEST(HasMove, CountsBombsBesideFreeJewelsButNotBlockedPairs) {
  // In the filler nothing lines up, whatever is swapped.
  ASSERT_FALSE(HasMove(FillerBoard()));
  Board bomb = FillerBoard();
  bomb[{5, 5}].code = kColourBomb;
  // A colour bomb in the filler makes a move on its own. Once its four neighbours are blocked, no
  // move is left, since a blocked jewel cannot be swapped with it.
  EXPECT_TRUE(HasMove(bomb));
  for (const CellPos n : {CellPos{5, 4}, CellPos{6, 5}, CellPos{5, 6}, CellPos{4, 5}}) bomb[n].blocked = true;
  EXPECT_FALSE(HasMove(bomb));

  EXPECT_TRUE(HasMove(BoardWith({{{1, 9}, "0"}, {{2, 9}, "0"}, {{3, 8}, "0"}})));
  // With (3,8) blocked, the only swap that would complete the row is gone, so the board has no
  // move.
  EXPECT_FALSE(HasMove(BoardWith({{{1, 9}, "0"}, {{2, 9}, "0"}, {{3, 8}, "0*"}})));
}

}  // namespace
}  // namespace gw::practice
