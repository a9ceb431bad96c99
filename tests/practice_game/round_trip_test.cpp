// The page as the program reads it: every jewel code, blocked flag and
// screen the game shows must come back through the engine's own reading, on
// origins of both parities (column and row 5 round differently on each).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/board_reading.h"
#include "engine/cell_geometry.h"
#include "engine/screen_recognition.h"
#include "practice_game/render_page.h"
#include "test_boards.h"

namespace gw::practice {
namespace {

// Every origin is placed in OnScreen with 3 and 2 spare pixels right and below. (37,90) also tests
// an origin well away from the screen's corner.
constexpr Point kOrigins[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {37, 90}};

// The page placed at `origin` on a screen a little larger than it.
ScreenCopy OnScreen(const PageImage& page, Point origin) {
  // The screen is a few pixels wider and taller than the page at its origin, so reading runs
  // against a real border and not the buffer's edge.
  const Size screen{origin.x + kGameArea.width + 3, origin.y + kGameArea.height + 2};
  // Every pixel starts dark grey, so nothing outside the copied page can pass for page content.
  std::vector<Colour> pixels(static_cast<std::size_t>(screen.width * screen.height), Rgb(12, 12, 12));
  for (int y = 0; y < kGameArea.height; ++y) {
    // The page's pixels are stored row by row, each kGameArea.width long. This points at the start
    // of row y.
    const auto row = page.Pixels().begin() + static_cast<std::ptrdiff_t>(y) * kGameArea.width;
    // Row y of the page lands on screen row origin.y + y, starting at column origin.x.
    std::copy(row, row + kGameArea.width, pixels.begin() + ((origin.y + y) * screen.width + origin.x));
  }
  ScreenCopy copy;
  copy.Assign(screen, std::move(pixels));
  return copy;
}

// Only the board changes between tests. Target and moves left are fixed so the rest of the page
// renders the same each time.
PageState BoardPage(const Board& board) {
  PageState page;
  page.board = board;
  page.target = 700;
  page.movesLeft = 25;
  return page;
}

// Renders the page once and places it at each origin. The screen must be recognised as showing the
// board before each cell's code and blocked flag are compared with the page's.
void ExpectReadsBack(const PageState& page) {
  const PageImage image = RenderPage(page);
  for (const Point origin : kOrigins) {
    SCOPED_TRACE(::testing::Message() << "origin " << origin.x << "," << origin.y);
    const ScreenCopy copy = OnScreen(image, origin);
    const ScreenDecision decision = RecogniseScreen(copy, origin);
    // An ASSERT inside this helper returns from it, so an unrecognised screen skips the cell
    // checks for the remaining origins too.
    ASSERT_TRUE(decision.boardVisible);
    const BoardReading reading = ReadBoard(copy, origin);
    for (std::size_t i = 0; i < kCellCount; ++i) {
      const CellPos p = Board::PosOf(i);
      const auto x = static_cast<std::size_t>(p.column);
      const auto y = static_cast<std::size_t>(p.row);
      EXPECT_EQ(reading.Board[x][y], page.board[p].code) << "cell " << p.column << "," << p.row;
      EXPECT_EQ(reading.Blocked[x][y], page.board[p].blocked) << "cell " << p.column << "," << p.row;
    }
  }
}

class EveryCodeTest : public ::testing::TestWithParam<int> {};

// Fills all cells with the single parameter code, first free and then blocked, so every code is
// tried on every position in both states.
TEST_P(EveryCodeTest, OnEveryCellFreeAndBlocked) {
  for (const bool blocked : {false, true}) {
    Board board;
    for (std::size_t i = 0; i < kCellCount; ++i) board[Board::PosOf(i)] = {static_cast<Code>(GetParam()), blocked};
    SCOPED_TRACE(blocked ? "blocked" : "free");
    ExpectReadsBack(BoardPage(board));
  }
}

// Range excludes its end, so adding one puts kColourBomb itself among the codes from -1 up.
INSTANTIATE_TEST_SUITE_P(Codes, EveryCodeTest, ::testing::Range(-1, kColourBomb + 1));

TEST(RoundTrip, MixedBoardsWithASelection) {
  GameRandom random(2024);
  for (int n = 0; n < 12; ++n) {
    Board board;
    for (std::size_t i = 0; i < kCellCount; ++i) {
      // Subtracting one reaches the code -1 that EveryCodeTest also covers. About three cells in
      // ten are drawn as blocked.
      board[Board::PosOf(i)] = {static_cast<Code>(random.Below(kColourBomb + 2) - 1), random.Chance(0.3)};
    }
    PageState page = BoardPage(board);
    page.selected = Board::PosOf(static_cast<std::size_t>(random.Below(kCellCount)));
    ExpectReadsBack(page);
  }
}

// Drawing into a reused PageImage must give exactly the pixels of a fresh render. Otherwise traces
// of the previous page, such as a different screen row, would survive.
TEST(RoundTrip, APageDrawnOverAnotherEqualsAFreshOne) {
  GameRandom random(77);
  std::vector<PageState> pages;
  for (int row = 1; row <= kBoardRow; ++row) {
    Board board;
    for (std::size_t i = 0; i < kCellCount; ++i) {
      board[Board::PosOf(i)] = {static_cast<Code>(random.Below(kColourBomb + 2) - 1), random.Chance(0.3)};
    }
    PageState page = BoardPage(board);
    page.row = row;
    pages.push_back(page);
  }
  PageImage used;
  // The first pass goes up through the rows and the second goes down, so each page is drawn over
  // both a lower-numbered and a higher-numbered one.
  for (const std::size_t order : {0u, 1u}) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
      // Each page over the one before it, then in the opposite order.
      const PageState& page = pages[order == 0 ? i : pages.size() - 1 - i];
      SCOPED_TRACE(::testing::Message() << "row " << page.row);
      RenderPage(page, used);
      EXPECT_TRUE(used.Pixels() == RenderPage(page).Pixels());
    }
  }
}

class ScreenTest : public ::testing::TestWithParam<int> {};

// Each screen row below kBoardRow must be recognised as that row at every origin, and never as the
// visible board.
TEST_P(ScreenTest, IsRecognisedAsItsOwnRow) {
  GameRandom random(static_cast<std::uint64_t>(GetParam()));
  Board board;
  for (std::size_t i = 0; i < kCellCount; ++i) {
    board[Board::PosOf(i)] = {static_cast<Code>(random.Below(kColourBomb + 1)), random.Chance(0.2)};
  }
  PageState page = BoardPage(board);
  page.row = GetParam();
  page.level = 12;
  page.score = 98765;
  const PageImage image = RenderPage(page);
  for (const Point origin : kOrigins) {
    const ScreenDecision decision = RecogniseScreen(OnScreen(image, origin), origin);
    EXPECT_EQ(RowNumber(*decision.check), GetParam()) << "origin " << origin.x << "," << origin.y;
    EXPECT_FALSE(decision.boardVisible);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, ScreenTest, ::testing::Range(1, kBoardRow));

// The last screen check holds two reference pixels. The board page must give them exactly, not
// just close.
TEST(RoundTrip, TheBoardPageHoldsTheGateColoursExactly) {
  const PageImage image = RenderPage(BoardPage(testing::FillerBoard()));
  const ScreenCheck& gate = kScreenChecks.back();
  EXPECT_EQ(image.At(gate.first.offset), gate.first.reference);
  EXPECT_EQ(image.At(gate.second.offset), gate.second.reference);
}

// For every cell and origin, clicks at the start, middle and just short of the far edge of the
// cell must map back to that cell. 0.99999 stays inside the cell rather than on the next one's
// border.
TEST(RoundTrip, EveryClickOfTheEngineLandsOnItsCell) {
  for (const Point origin : kOrigins) {
    for (std::size_t i = 0; i < kCellCount; ++i) {
      const CellPos p = Board::PosOf(i);
      for (const double r : {0.0, 0.5, 0.99999}) {
        const Point click = CellClickPoint(origin, {p.column, p.row}, r, r);
        EXPECT_EQ(CellAt({click.x - origin.x, click.y - origin.y}), p)
            << "cell " << p.column << "," << p.row << " origin " << origin.x << "," << origin.y;
      }
    }
  }
}

}  // namespace
}  // namespace gw::practice
