/*
 * Holds move selection to tables of boards written as text. Each case is parsed with ParseBoard
 * and given to both ChooseMove and the reference search. Both must agree on the move's kind, its
 * two cells and its status text. The tables cover lines of three, the order of scores, tie-breaks
 * among threes, fours and five-patterns, colour bombs, and a cell to avoid. Further tests pin the
 * order of BuildSwapList, what SwapScorer reports for single swaps, and the status texts.
 */
#include "engine/move_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_text.h"
#include "engine/swap_scoring.h"
#include "reference_search.h"

namespace gw {
namespace {

using test::BoardRows;
using test::ParseBoard;

using test::E;

// One expected result per board; first and second go unchecked when kind is None, so such cases
// leave them empty.
struct MoveCase {
  std::string name;
  BoardRows rows;
  MoveKind kind;
  Cell first;
  Cell second;
  std::string status;
};

// Kind and status are always compared, cells only for a real move. `search` names which of the two
// searches failed.
void ExpectMove(const Move& move, const MoveCase& c, const char* search) {
  const std::string where = c.name + " (" + search + ")";
  EXPECT_EQ(move.kind, c.kind) << where;
  EXPECT_EQ(move.status, c.status) << where;
  if (c.kind == MoveKind::None) return;
  EXPECT_EQ(move.first, c.first) << where << ": first " << move.first.x << "," << move.first.y;
  EXPECT_EQ(move.second, c.second) << where << ": second " << move.second.x << "," << move.second.y;
}

// Both searches are held to every case: the engine's and the plain one the
// random boards compare it with.
void Check(const std::vector<MoveCase>& cases) {
  for (const MoveCase& c : cases) {
    // Each case gets a fresh reading, and both searches are given that same reading.
    const BoardReading board = ParseBoard(c.rows);
    ExpectMove(ChooseMove(board), c, "engine");
    ExpectMove(test::ReferenceChooseMove(board), c, "reference");
  }
}

// Rows are listed top first, so the ninth string is row 9. In "0 0 1 0", swapping (3, 9) with (4,
// 9) brings the third 0 beside the first two. The status names the swap's first cell. With one
// colour class only, every neighbouring pair shares its class, so no swap is tried at all.
TEST(ChooseMove, FindsLinesOfThree) {
  Check({
      {"empty board", {E, E, E, E, E, E, E, E, E}, MoveKind::None, {}, {}, "No matches"},
      {"one colour class only", {E, E, E, E, E, E, E, E, "0 6 12 18 . . . . ."}, MoveKind::None, {}, {}, "No matches"},
      {"a pair that makes nothing",
       {E, E, E, E, E, E, E, E, "0 1 . . . . . . ."},
       MoveKind::None,
       {},
       {},
       "No matches"},
      {"horizontal swap, horizontal line",
       {E, E, E, E, E, E, E, E, "0 0 1 0 . . . . ."},
       MoveKind::Swap,
       {3, 9},
       {4, 9},
       "3-match: 3,9"},
      {"horizontal swap, vertical line",
       {E, E, E, E, E, E, "0 . . . . . . . .", "0 . . . . . . . .", "1 0 . . . . . . ."},
       MoveKind::Swap,
       {1, 9},
       {2, 9},
       "3-match: 1,9"},
      {"vertical swap",
       {E, E, E, E, E, "0 . . . . . . . .", "0 . . . . . . . .", "1 . . . . . . . .", "0 . . . . . . . ."},
       MoveKind::Swap,
       {1, 8},
       {1, 9},
       "3-match: 1,8"},
      {"specials match by colour class",
       {E, E, E, E, E, E, E, E, "6 12 19 18 . . . . ."},
       MoveKind::Swap,
       {3, 9},
       {4, 9},
       "3-match: 3,9"},
      {"empty cells never match", {E, E, E, E, E, E, E, E, ". . 1 . . . . . ."}, MoveKind::None, {}, {}, "No matches"},
      {"a blocked cell is never swapped",
       {E, E, E, E, E, E, E, E, "0 0 1* 0 . . . . ."},
       MoveKind::None,
       {},
       {},
       "No matches"},
      {"a blocked cell may lie on the line",
       {E, E, E, E, E, E, E, E, "0* 0 1 0 . . . . ."},
       MoveKind::Swap,
       {3, 9},
       {4, 9},
       "3-match: 3,9"},
  });
}

// The swap list runs from the bottom row up, so a three in row 9 is scored before a four in row 1.
// The four still wins because a higher score replaces a lower one whatever the order.
TEST(ChooseMove, KeepsTheBestScore) {
  Check({
      {"a four beats an earlier three",
       {"2 2 2 3 2 . . . .", E, E, E, E, E, E, E, "0 0 1 0 . . . . ."},
       MoveKind::Swap,
       {4, 1},
       {5, 1},
       "4-match: 4,1"},
      {"a three with a special never replaces a four",
       {"0 0 1 6 . . . . .", E, E, E, E, E, E, E, "2 2 2 3 2 . . . ."},
       MoveKind::Swap,
       {4, 9},
       {5, 9},
       "4-match: 4,9"},
      {"a swap making a three and a five scores 5",
       {E, E, E, E, E, E, E, ". . 0 . . . . . .", "0 0 1 0 0 . . . ."},
       MoveKind::Swap,
       {3, 8},
       {3, 9},
       "5-match: 3,8"},
  });
}

// Row 9 is listed before row 5, so it comes first here. Among equal fours, the first plain one is
// kept. A later four holding a special replaces it, and each later special four replaces the one
// before. A plain four never displaces a special one.
TEST(ChooseMove, TieBreaksOfFourLines) {
  Check({
      {"first plain four wins",
       {E, E, E, E, "1 1 1 4 1 . . . .", E, E, E, "2 2 2 3 2 . . . ."},
       MoveKind::Swap,
       {4, 9},
       {5, 9},
       "4-match: 4,9"},
      {"a later four with a special wins",
       {E, E, E, E, "1 7 1 4 1 . . . .", E, E, E, "2 2 2 3 2 . . . ."},
       MoveKind::Swap,
       {4, 5},
       {5, 5},
       "4-match: 4,5"},
      {"the last four with a special wins",
       {"0 0 0 1 0 . . . .", E, E, E, "1 7 1 4 1 . . . .", E, E, E, "2 8 2 3 2 . . . ."},
       MoveKind::Swap,
       {4, 5},
       {5, 5},
       "4-match: 4,5"},
      {"a plain four never replaces one with a special",
       {E, E, E, E, "1 1 1 4 1 . . . .", E, E, E, "2 8 2 3 2 . . . ."},
       MoveKind::Swap,
       {4, 9},
       {5, 9},
       "4-match: 4,9"},
      {"the special may be the jewel swapped in",
       {E, E, E, E, "1 1 1 4 13 . . . .", E, E, E, "2 2 2 3 2 . . . ."},
       MoveKind::Swap,
       {4, 5},
       {5, 5},
       "4-match: 4,5"},
  });
}

// The same rules hold among threes. In the last case the standing line in row 5 makes every swap
// report a special three. The last swap listed, (6, 8)-(6, 9), is kept: row 8's horizontal pair
// and (5, 8)-(5, 9) come before it.
TEST(ChooseMove, TieBreaksOfThreeLines) {
  Check({
      {"first plain three wins",
       {E, E, E, E, "2 2 3 2 . . . . .", E, E, E, "0 0 1 0 . . . . ."},
       MoveKind::Swap,
       {3, 9},
       {4, 9},
       "3-match: 3,9"},
      {"a later three with a special wins",
       {E, E, E, E, "2 8 3 2 . . . . .", E, E, E, "0 0 1 0 . . . . ."},
       MoveKind::Swap,
       {3, 5},
       {4, 5},
       "3-match: 3,5"},
      {"the last three with a special wins",
       {"4 22 5 4 . . . . .", E, E, E, "2 8 3 2 . . . . .", E, E, E, "0 0 1 0 . . . . ."},
       MoveKind::Swap,
       {3, 1},
       {4, 1},
       "3-match: 3,1"},
      {"a plain three never replaces one with a special",
       {E, E, E, E, "2 2 3 2 . . . . .", E, E, E, "0 6 1 0 . . . . ."},
       MoveKind::Swap,
       {3, 9},
       {4, 9},
       "3-match: 3,9"},
      {"a special on an unrelated line counts for every swap",
       {E, E, E, E, "6 6 6 . . . . . .", E, E, ". . . . 2 3 . . .", ". . . . 1 4 . . ."},
       MoveKind::Swap,
       {6, 8},
       {6, 9},
       "3-match: 6,8"},
  });
}

// Among fives the first one found stays, even against a later five holding specials. At cell (5,
// 5) both swaps complete the column of 0s. The horizontal swap with (6, 5) is listed first, so it
// wins. When (6, 5) is empty, the vertical pair is the only swap.
TEST(ChooseMove, TieBreaksOfFivePatterns) {
  Check({
      {"the first five wins over a later one with specials",
       {". . 6 . . . . . .", "6 6 7 6 6 . . . .", E, E, E, E, E, ". . 0 . . . . . .", "0 0 1 0 0 . . . ."},
       MoveKind::Swap,
       {3, 8},
       {3, 9},
       "5-match: 3,8"},
      {"horizontal before vertical at the same cell",
       {". . . . 0 . . . .", ". . . . 0 . . . .", ". . . . 0 . . . .", ". . . . 0 . . . .", ". . . . 1 0 . . .",
        ". . . . 0 . . . .", E, E, E},
       MoveKind::Swap,
       {5, 5},
       {6, 5},
       "5-match: 5,5"},
      {"the vertical pair when the horizontal is missing",
       {". . . . 0 . . . .", ". . . . 0 . . . .", ". . . . 0 . . . .", ". . . . 0 . . . .", ". . . . 1 . . . .",
        ". . . . 0 . . . .", E, E, E},
       MoveKind::Swap,
       {5, 5},
       {5, 6},
       "5-match: 5,5"},
  });
}

// A shape standing in the box at (4, 4) beside one unrelated swap: that
// swap scores 5 when the shape is a five-pattern, 3 when it holds only lines.
struct ShapeCase {
  // Cases carry no expected cells: every shape is judged through the status of the one unrelated
  // swap (1, 9)-(2, 9).
  std::string name;
  // The box covers columns and rows 4 to 6. A '+' fills a cell with a blocked jewel of another
  // class, which joins no line.
  std::array<std::string_view, 3> box;  // rows of the box, '#' = class 2, '+' = blocked class 3
  std::string status;
};

// L shapes count as five-patterns from any corner. A T counts as one when its stem runs from the
// left column or the top row. A T whose stem runs from the right column or the bottom row counts
// only when the box's top-left cell is filled. A plus does not count.
const ShapeCase kShapeCases[] = {
    {"L corner top-left", {"###", "#..", "#.."}, "5-match: 1,9"},
    {"L corner bottom-left", {"#..", "#..", "###"}, "5-match: 1,9"},
    {"L corner top-right", {"###", "..#", "..#"}, "5-match: 1,9"},
    {"L corner bottom-right, empty top-left", {"..#", "..#", "###"}, "5-match: 1,9"},
    {"T stem from the left column", {"#..", "###", "#.."}, "5-match: 1,9"},
    {"T stem from the top row", {"###", ".#.", ".#."}, "5-match: 1,9"},
    {"T stem from the right column, empty top-left", {"..#", "###", "..#"}, "3-match: 1,9"},
    {"T stem from the right column, filled top-left", {"+.#", "###", "..#"}, "5-match: 1,9"},
    {"T stem from the bottom row, empty top-left", {".#.", ".#.", "###"}, "3-match: 1,9"},
    {"T stem from the bottom row, filled top-left", {"+#.", ".#.", "###"}, "5-match: 1,9"},
    {"a plus is no five-pattern", {".#.", "###", ".#."}, "3-match: 1,9"},
    {"a corner of two lines of two is nothing", {"##.", "#..", "..."}, "No matches"},
};

// BoardRows holds string_views, so the row text is built into the caller's storage, which must
// outlive the returned rows.
BoardRows ShapeBoard(const ShapeCase& c, std::vector<std::string>& storage) {
  storage.clear();
  for (int y = 1; y <= kBoardSize; ++y) {
    std::string row;
    for (int x = 1; x <= kBoardSize; ++x) {
      const bool inBox = x >= 4 && x <= 6 && y >= 4 && y <= 6;
      const char mark = inBox ? c.box[static_cast<std::size_t>(y - 4)][static_cast<std::size_t>(x - 4)] : '.';
      std::string_view cell = mark == '#' ? "2" : mark == '+' ? "3*" : ".";
      // The unrelated swap: classes 0 and 1 at the left of the bottom row, making nothing
      // themselves.
      if (y == kBoardSize && x <= 2) cell = x == 1 ? "0" : "1";
      if (x > 1) row += ' ';
      row += cell;
    }
    storage.push_back(row);
  }
  BoardRows rows;
  // All rows are pushed before any view is taken, so no later growth of storage moves the text the
  // views point at.
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = storage[i];
  return rows;
}

TEST(ChooseMove, FivePatternShapesAndTheTRule) {
  for (const ShapeCase& c : kShapeCases) {
    std::vector<std::string> storage;
    const BoardReading board = ParseBoard(ShapeBoard(c, storage));
    // The board is printed on failure, since shape mistakes are easier to see drawn.
    EXPECT_EQ(ChooseMove(board).status, c.status) << c.name << "\n" << test::BoardText(board);
    EXPECT_EQ(test::ReferenceChooseMove(board).status, c.status) << c.name << " (reference)";
  }
}

// Swapping (3, 5) with (4, 5) makes 2 2 2 across columns 4 to 6, crossing column 6's vertical line
// at its middle. In box terms that is the T stemming from the right column. It becomes a five only
// once (4, 4) holds the blocked 3.
TEST(ChooseMove, ATCompletedByASwapFollowsTheTRule) {
  Check({
      {"T with an empty top-left is not found",
       {E, E, E, ". . . . . 2 . . .", ". . 2 1 2 2 . . .", ". . . . . 2 . . .", E, E, E},
       MoveKind::Swap,
       {3, 5},
       {4, 5},
       "3-match: 3,5"},
      {"the same T with its top-left filled",
       {E, E, E, ". . . 3* . 2 . . .", ". . 2 1 2 2 . . .", ". . . . . 2 . . .", E, E, E},
       MoveKind::Swap,
       {3, 5},
       {4, 5},
       "5-match: 3,5"},
  });
}

// Bombs in a line match one another and count as specials. Three standing bombs therefore give
// every swap a special three, and the last listed swap, (4, 9)-(5, 9), is kept.
TEST(ChooseMove, ColourBombsInALineMatch) {
  Check({
      {"three bombs standing make every swap a three",
       {E, E, E, E, "24 24 24 . . . . . .", E, E, E, "0 1 . . . . . . ."},
       MoveKind::Swap,
       {1, 9},
       {2, 9},
       "3-match: 1,9"},
      {"three bombs are special, so the last swap wins",
       {E, E, E, E, "24 24 24 . . . . . .", E, E, E, "0 1 . 2 3 . . . ."},
       MoveKind::Swap,
       {4, 9},
       {5, 9},
       "3-match: 4,9"},
      {"a swap completing four bombs",
       {E, E, E, E, "24 24 24 1 24 . . . .", E, E, E, E},
       MoveKind::Swap,
       {4, 5},
       {5, 5},
       "4-match: 4,5"},
  });
}

// A bomb move beats a three but not a four. Its neighbour is the one whose class is most common on
// the board, counting the neighbour itself, and ties go up, then right, down, left. In "a larger
// count later wins", left's class 3 appears three times against two for right's class 1, so left
// wins. Blocked, empty and bomb neighbours are passed over. Only the last bomb in reading order is
// tried.
TEST(ChooseMove, ColourBombMoves) {
  Check({
      {"the bomb beats a three",
       {E, E, E, E, ". . . . 24 2 . . .", E, E, E, "0 0 1 0 . . . . ."},
       MoveKind::Bomb,
       {5, 5},
       {6, 5},
       "Color bomb for 1!"},
      {"a four beats the bomb",
       {E, E, E, E, ". . . . 24 1 . . .", E, E, E, "2 2 2 3 2 . . . ."},
       MoveKind::Swap,
       {4, 9},
       {5, 9},
       "4-match: 4,9"},
      {"up wins a tie with right",
       {E, E, E, ". . . . 0 . . . .", ". . . . 24 1 . . .", E, E, E, E},
       MoveKind::Bomb,
       {5, 5},
       {5, 4},
       "Color bomb for 1!"},
      {"right wins a tie with down",
       {E, E, E, E, ". . . . 24 1 . . .", ". . . . 2 . . . .", E, E, E},
       MoveKind::Bomb,
       {5, 5},
       {6, 5},
       "Color bomb for 1!"},
      {"down wins a tie with left",
       {E, E, E, E, ". . . 3 24 . . . .", ". . . . 2 . . . .", E, E, E},
       MoveKind::Bomb,
       {5, 5},
       {5, 6},
       "Color bomb for 1!"},
      {"a larger count later wins",
       {"3 . 3 . . . . . .", E, E, ". . . . 0 . . . .", ". . . 3 24 1 . . .", ". . . . 2 . . . .", E, E,
        "1 . . . . . . . ."},
       MoveKind::Bomb,
       {5, 5},
       {4, 5},
       "Color bomb for 3!"},
      {"counts include specials and blocked cells",
       {"14 . 2* . . . . . .", E, E, ". . . . 0 . . . .", ". . . . 24 8 . . .", E, E, E, E},
       MoveKind::Bomb,
       {5, 5},
       {6, 5},
       "Color bomb for 3!"},
      {"a blocked neighbour is passed over",
       {"4 . 4 . . . . . .", E, E, ". . . . 4* . . . .", ". . . . 24 1 . . .", E, E, E, E},
       MoveKind::Bomb,
       {5, 5},
       {6, 5},
       "Color bomb for 1!"},
      {"the last bomb in reading order",
       {E, ". 24 0 . . . . . .", E, "0 . 0 . . . . . .", ". . . . 24 . . . .", ". . . . 1 . . . .", E, E, E},
       MoveKind::Bomb,
       {5, 5},
       {5, 6},
       "Color bomb for 1!"},
      {"a bomb at the corner",
       {"24 3 . . . . . . .", E, E, E, E, E, E, E, E},
       MoveKind::Bomb,
       {1, 1},
       {2, 1},
       "Color bomb for 1!"},
      {"a bomb beside only bombs, empty and blocked cells",
       {E, E, E, ". . . . 2* . . . .", ". . . 24 24 . . . .", E, E, E, E},
       MoveKind::None,
       {},
       {},
       "No matches"},
      {"no bomb move falls through to the three",
       {E, E, E, E, ". . . . 24 24 . . .", E, E, E, "0 0 1 0 . . . . ."},
       MoveKind::Swap,
       {3, 9},
       {4, 9},
       "3-match: 3,9"},
  });
}

// A jewel that may still be selected is left out of the move while any
// other move remains.
TEST(ChooseMove, PassesOverMovesThatIncludeTheCellToAvoid) {
  // `avoid` is the cell that may still be selected. `first` checks which move was taken, alongside
  // its status.
  struct AvoidCase {
    const char* name;
    BoardRows rows;
    Cell avoid;
    std::string status;
    Cell first;
  };
  // A swap beside the avoided cell is still allowed, since it does not include that cell. Avoiding
  // the bomb's best neighbour (4, 5), whose class 3 counts three, leaves up with a count of 1.
  // Avoiding the bomb itself falls back to the three. When every move includes the cell, the move
  // is made anyway.
  const AvoidCase kCases[] = {
      {"the next best swap", {E, E, E, E, E, E, E, E, "0 0 1 0 . 2 2 3 2"}, {4, 9}, "3-match: 8,9", {8, 9}},
      {"a swap beside it still counts", {E, E, E, E, E, E, E, E, "0 0 1 0 . 2 2 3 2"}, {5, 9}, "3-match: 3,9", {3, 9}},
      {"the bomb's best neighbour",
       {E, E, E, ". . . . 0 . . . .", ". . . 3 24 . . . .", E, E, E, "3 3 . . . . . . ."},
       {4, 5},
       "Color bomb for 1!",
       {5, 5}},
      {"the bomb itself: the three instead",
       {E, E, E, E, ". . . . 24 2 . . .", E, E, E, "0 0 1 0 . . . . ."},
       {5, 5},
       "3-match: 3,9",
       {3, 9}},
      {"the only move is still made", {E, E, E, E, E, E, E, E, "0 0 1 0 . . . . ."}, {3, 9}, "3-match: 3,9", {3, 9}},
  };
  for (const AvoidCase& c : kCases) {
    const Move move = ChooseMove(ParseBoard(c.rows), c.avoid);
    EXPECT_EQ(move.status, c.status) << c.name;
    EXPECT_EQ(move.first, c.first) << c.name;
  }
}

// Only the first `count` entries are copied; slots past it are ignored.
std::vector<std::pair<Cell, Cell>> Entries(const SwapList& list) {
  std::vector<std::pair<Cell, Cell>> entries;
  for (int i = 0; i < list.count; ++i) {
    entries.emplace_back(list.entries[static_cast<std::size_t>(i)].first,
                         list.entries[static_cast<std::size_t>(i)].second);
  }
  return entries;
}

TEST(BuildSwapList, BottomRowFirstHorizontalBeforeVerticalWithExclusions) {
  // The comments on each expected entry explain the pair left out just after it: pairs of the same
  // class, pairs with a blocked or empty cell, and a bomb beside a jewel of its own class.
  const BoardReading board =
      ParseBoard({E, E, E, E, E, E, "5 4 . . . . . . .", "0 1* 4 . 24 . . . .", "6 3 2 . 1 . 24 0 ."});
  // Row 9's horizontals come first, then row 8's pairs with the cell below, then row 7's
  // horizontal and its pair downwards.
  const std::vector<std::pair<Cell, Cell>> expected{
      {{1, 9}, {2, 9}},  // 6 and 3: classes 0 and 3
      {{2, 9}, {3, 9}},  // the bomb and class 0 at (7, 9)-(8, 9) share class 0
      {{3, 8}, {3, 9}},  // (1, 8)-(1, 9) share class 0; (2, 8) is blocked
      {{5, 8}, {5, 9}},  // the bomb with class 1
      {{1, 7}, {2, 7}}, {{1, 7}, {1, 8}},
  };
  EXPECT_EQ(Entries(BuildSwapList(board)), expected);
}

// Every neighbouring pair differs in class, so all 72 horizontal and 72 vertical pairs are listed.
TEST(BuildSwapList, AFullBoardOfAlternatingClassesGivesEveryPair) {
  const BoardRows rows{"0 1 0 1 0 1 0 1 0", "1 0 1 0 1 0 1 0 1", "0 1 0 1 0 1 0 1 0",
                       "1 0 1 0 1 0 1 0 1", "0 1 0 1 0 1 0 1 0", "1 0 1 0 1 0 1 0 1",
                       "0 1 0 1 0 1 0 1 0", "1 0 1 0 1 0 1 0 1", "0 1 0 1 0 1 0 1 0"};
  const SwapList list = BuildSwapList(ParseBoard(rows));
  // The list is exactly full here, so entries.back() is the last real entry.
  ASSERT_EQ(list.count, SwapList::kCapacity);
  // The bottom-left pair comes first; the last pair is (9, 1)-(9, 2), from the top row downwards.
  EXPECT_EQ(list.entries.front().first, (Cell{1, 9}));
  EXPECT_EQ(list.entries.back().second, (Cell{9, 2}));
}

TEST(SwapScorer, ReportsWhatASwapMakes) {
  // Row 9 reads 0 6 1 0 0. Bringing the 0 down from (3, 8) makes five of class 0 in a row, with
  // the 6 among them as a special.
  const BoardReading board =
      ParseBoard({"1 2 . . . . . . .", E, E, E, "4 4 5 4 . . . . .", E, E, ". . 0 . . . . . .", "0 6 1 0 0 . . . ."});
  SwapScorer scorer(board);
  // A five also reports a special four, since the five-line holds fours.
  const SwapOutcome five = scorer.Score({{3, 8}, {3, 9}});
  EXPECT_TRUE(five.five);
  EXPECT_TRUE(five.four.any && five.four.special);
  const SwapOutcome specialThree = scorer.Score({{3, 9}, {4, 9}});  // 0 6 0 1 0
  EXPECT_FALSE(specialThree.five || specialThree.four.any);
  EXPECT_TRUE(specialThree.three.any && specialThree.three.special);
  // In row 5, swapping 5 and 4 makes 4 4 4 with no special.
  const SwapOutcome plainThree = scorer.Score({{3, 5}, {4, 5}});
  EXPECT_FALSE(plainThree.five || plainThree.four.any);
  EXPECT_TRUE(plainThree.three.any);
  EXPECT_FALSE(plainThree.three.special);
  // The swapped pair 1 and 2 lies next to empty cells only, so it makes nothing.
  const SwapOutcome none = scorer.Score({{1, 1}, {2, 1}});
  EXPECT_FALSE(none.five || none.four.any || none.three.any);
  // Scoring leaves the board as it was: the five is still there.
  EXPECT_TRUE(scorer.Score({{3, 8}, {3, 9}}).five);
}

// The swap status names the score and the first cell as x,y; the bomb status names the colour
// count.
TEST(StatusTexts, SayWhatIsPlayed) {
  EXPECT_EQ(SwapStatus(4, {3, 7}), "4-match: 3,7");
  EXPECT_EQ(SwapStatus(5, {9, 1}), "5-match: 9,1");
  EXPECT_EQ(BombStatus(12), "Color bomb for 12!");
}

}  // namespace
}  // namespace gw
