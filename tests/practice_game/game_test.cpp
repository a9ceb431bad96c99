/*
 * Drives PracticeGame through clicks and elapsed time and checks its page state and counters:
 * selection and swaps, stray clicks, dialogue buttons, the pause screen, notices, scripted runs,
 * free play across levels, seeded repeatability and the JSON summary. Scripted games start from a
 * given board with a screen rate of 0, so only script steps put up screens. Free games take a seed
 * and make their own boards. FindSwap searches the current board for a swap of the wanted kind, so
 * free games can be played without knowing their boards.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "practice_game/board_generator.h"
#include "practice_game/matches.h"
#include "practice_game/moves.h"
#include "practice_game/practice_game.h"
#include "practice_game/summary.h"
#include "test_boards.h"

namespace gw::practice {
namespace {

using testing::BoardWith;
using testing::CentreOf;

constexpr Point kNowhere{120, 585};  // below the score panel: nothing there

Point ButtonCentre(int row) {
  const Rect r = ButtonOfRow(row);
  // The integer midpoint of the button, well inside its half-open rectangle.
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A game that starts on `board`, with no screens of its own.
PracticeGame ScriptedGame(const Board& board, std::vector<ScriptStep> more = {}) {
  Script script;
  script.steps.emplace_back(board);
  for (ScriptStep& step : more) script.steps.push_back(std::move(step));
  // Seed 1 and a screen rate of 0, so no screen appears except those the script asks for. The
  // summary test expects seed 1.
  return PracticeGame({1, 0.0, script});
}

void Swap(PracticeGame& game, CellPos a, CellPos b) {
  // A swap is two clicks: first on one cell's centre, then on its neighbour's.
  game.Click(CentreOf(a));
  game.Click(CentreOf(b));
}

// A swap the game will take as a line, or else one it will waste.
std::optional<std::pair<CellPos, CellPos>> FindSwap(const Board& board, bool lines) {
  // Pairs each cell only with its right and lower neighbour, which covers every adjacent pair
  // once. Colour bombs are skipped because a swap with one is counted as a bomb move, neither a
  // line nor a waste.
  for (std::size_t i = 0; i < kCellCount; ++i) {
    const CellPos p = Board::PosOf(i);
    for (const CellPos q : {CellPos{p.column + 1, p.row}, CellPos{p.column, p.row + 1}}) {
      if (!CanSwap(board, p, q) || board[p].code == kColourBomb || board[q].code == kColourBomb) continue;
      Board trial = board;
      std::swap(trial[p], trial[q]);
      // The swap is tried on a copy. The comparison picks a swap that makes groups when lines is
      // true, and one that makes none when it is false.
      if (FindMatchGroups(trial).empty() != lines) return std::pair{p, q};
    }
  }
  return std::nullopt;
}

// Swapping (3,8) down to (3,9) completes a row of three with the jewels at (1,9) and (2,9). The
// cell at (5,5) holds a blocked jewel.
const Board kThree = BoardWith({{{1, 9}, "0"}, {{2, 9}, "0"}, {{3, 8}, "0"}, {{5, 5}, "5*"}});

TEST(Clicks, TwoNeighboursMakeAMatchingSwap) {
  PracticeGame game = ScriptedGame(kThree);
  game.Click(CentreOf({3, 8}));
  EXPECT_EQ(game.Page().selected, (CellPos{3, 8}));
  game.Click(CentreOf({3, 9}));
  EXPECT_FALSE(game.Page().selected);
  EXPECT_EQ(game.Stats().moves, 1);
  EXPECT_EQ(game.Stats().matchingSwaps, 1);
  // The page's score and the counted score must agree after the one row of three.
  EXPECT_EQ(game.Stats().score, 30);
  EXPECT_EQ(game.Page().score, 30);
  EXPECT_EQ(game.Page().movesLeft, RulesOfLevel(1).moves - 1);
}

TEST(Clicks, ANonMatchingSwapIsWastedAndUndone) {
  PracticeGame game = ScriptedGame(kThree);
  // In this board nothing lines up at (7,1) and (8,1), so the board comes back unchanged while the
  // move is still spent.
  Swap(game, {7, 1}, {8, 1});
  EXPECT_EQ(game.Page().board, kThree);
  EXPECT_EQ(game.Stats().moves, 1);
  EXPECT_EQ(game.Stats().wastedSwaps, 1);
  EXPECT_EQ(game.Stats().matchingSwaps, 0);
}

TEST(Clicks, SelectionMovesOrLapsesWithoutAMove) {
  PracticeGame game = ScriptedGame(kThree);
  game.Click(CentreOf({1, 1}));
  game.Click(CentreOf({4, 4}));  // not a neighbour: the selection moves
  EXPECT_EQ(game.Page().selected, (CellPos{4, 4}));
  game.Click(CentreOf({4, 4}));  // the same cell again: deselected
  EXPECT_FALSE(game.Page().selected);
  EXPECT_EQ(game.Stats().moves, 0);
  EXPECT_EQ(game.Stats().strayClicks, 0);
}

TEST(Clicks, ABombMoveIsCountedAsSuch) {
  PracticeGame game = ScriptedGame(BoardWith({{{5, 5}, "24"}, {{5, 6}, "1"}}));
  Swap(game, {5, 5}, {5, 6});
  EXPECT_EQ(game.Stats().bombMoves, 1);
  EXPECT_EQ(game.Stats().moves, 1);
  EXPECT_EQ(game.Stats().matchingSwaps, 0);
}

struct StrayCase {
  const char* name;
  std::vector<ScriptStep> steps;  // after the board
  Point click;
};

void PrintTo(const StrayCase& c, std::ostream* os) { *os << c.name; }

class StrayClickTest : public ::testing::TestWithParam<StrayCase> {};

TEST_P(StrayClickTest, CountsOneStrayClickAndChangesNothing) {
  // Each case ends its script with the screen it needs, then makes one click that must change
  // neither the row nor the board, dismiss nothing, and add exactly one stray click.
  PracticeGame game = ScriptedGame(kThree, GetParam().steps);
  const PageState before = game.Page();
  game.Click(GetParam().click);
  EXPECT_EQ(game.Stats().strayClicks, 1);
  EXPECT_EQ(game.Page().row, before.row);
  EXPECT_EQ(game.Page().board, before.board);
  EXPECT_EQ(game.Stats().dialoguesDismissed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Strays, StrayClickTest,
    ::testing::Values(StrayCase{"OnNothing", {}, kNowhere}, StrayCase{"OnTheMenuButton", {}, {52, 550}},
                      StrayCase{"OnABlockedCell", {}, CentreOf({5, 5})},
                      StrayCase{"OnTheBoardUnderADialogue", {ShowScreen{10}}, CentreOf({3, 8})},
                      StrayCase{"JustLeftOfAButton", {ShowScreen{9}}, {ButtonOfRow(9).left - 1, ButtonCentre(9).y}},
                      StrayCase{"JustBelowAButton", {ShowScreen{2}}, {ButtonCentre(2).x, ButtonOfRow(2).bottom}},
                      StrayCase{"OnThePauseScreen", {ShowScreen{13}}, {450, 300}}),
    [](const ::testing::TestParamInfo<StrayCase>& info) { return info.param.name; });

class DialogueTest : public ::testing::TestWithParam<int> {};

TEST_P(DialogueTest, IsDismissedByOneClickInsideItsButtonOnly) {
  const int row = GetParam();
  const Rect button = ButtonOfRow(row);
  // These are the first and last pixels inside the button, so both ends of its half-open rectangle
  // are checked.
  for (const Point inside : {Point{button.left, button.top}, Point{button.right - 1, button.bottom - 1}}) {
    // Each point gets a fresh game, so the second click never lands on a dialogue already
    // dismissed.
    PracticeGame game = ScriptedGame(kThree, {ShowScreen{row}});
    ASSERT_EQ(game.Page().row, row);
    game.Click(inside);
    EXPECT_EQ(game.Page().row, kBoardRow);
    EXPECT_EQ(game.Stats().dialoguesDismissed, 1);
    EXPECT_EQ(game.Stats().strayClicks, 0);
  }
}

// Range is half-open, so rows 1 to kPausedRow - 1 are tested; the paused row lifts by time, not by
// a button.
INSTANTIATE_TEST_SUITE_P(Rows, DialogueTest, ::testing::Range(1, kPausedRow));

TEST(PauseScreen, LiftsByItselfAfterItsTime) {
  PracticeGame game = ScriptedGame(kThree, {ShowScreen{kPausedRow}, ShowScreen{10}});
  // One millisecond short keeps the pause up; the last millisecond lifts it, the script's next
  // screen follows, and no dismissal is counted.
  game.Advance(kPausedMilliseconds - 1);
  EXPECT_EQ(game.Page().row, kPausedRow);
  game.Advance(1);
  EXPECT_EQ(game.Page().row, 10);  // the script goes on
  EXPECT_EQ(game.Stats().dialoguesDismissed, 0);
}

TEST(Notice, PutUpOverTheBoardAndDismissedByItsButton) {
  PracticeGame game = ScriptedGame(kThree);
  // A cell is selected before the notice goes up, so the test can see the notice clear the
  // selection.
  game.Click(CentreOf({3, 8}));
  game.PutUpNotice();
  const int row = game.Page().row;
  EXPECT_EQ(DialogueOfRow(row).role, DialogueRole::Notice);
  EXPECT_FALSE(game.Page().selected);  // the board's selection is gone with it
  game.Click(CentreOf({3, 9}));        // a swap's second click, from the board before
  EXPECT_EQ(game.Stats().strayClicks, 1);
  game.Click(ButtonCentre(row));
  EXPECT_EQ(game.Page().row, kBoardRow);
  EXPECT_EQ(game.Stats().dialoguesDismissed, 1);
}

TEST(PauseScreen, ThePauseButtonShowsIt) {
  PracticeGame game = ScriptedGame(kThree);
  // A click on the pause button at (7,7) is a use of the button, not a stray.
  game.Click({7, 7});
  EXPECT_EQ(game.Page().row, kPausedRow);
  EXPECT_EQ(game.Stats().strayClicks, 0);
}

TEST(Script, BoardsScreensAndMovesComeInOrder) {
  const Board second = BoardWith({{{7, 9}, "1"}, {{8, 9}, "1"}, {{9, 8}, "1"}});
  // PlayMoves{1} holds the script until one move is made. Then the screen of row 8 shows, and
  // dismissing it brings the second board.
  PracticeGame game = ScriptedGame(kThree, {PlayMoves{1}, ShowScreen{8}, second});
  EXPECT_EQ(game.Page().board, kThree);
  Swap(game, {7, 1}, {8, 1});  // even a wasted move counts
  EXPECT_EQ(game.Page().row, 8);
  game.Click(ButtonCentre(8));
  EXPECT_EQ(game.Page().board, second);
}

TEST(FreeGame, StartsWithNewGameAndPlaysToTheNextLevel) {
  // Seed 5 with no schedule and no script: a free game that opens on the new-game screen.
  PracticeGame game({5, 0.0, std::nullopt});
  EXPECT_EQ(game.Page().row, kNewGameRow);
  game.Click(ButtonCentre(kNewGameRow));
  ASSERT_EQ(game.Page().row, kBoardRow);
  // Every move makes a line, so the level's target comes before its last move.
  while (game.Page().row == kBoardRow) {
    const auto swap = FindSwap(game.Page().board, true);
    ASSERT_TRUE(swap);
    Swap(game, swap->first, swap->second);
  }
  const DialogueRole role = DialogueOfRow(game.Page().row).role;
  ASSERT_EQ(role, DialogueRole::LevelDone);
  // The level-done screen only follows a score that reached the target.
  EXPECT_GE(game.Page().score, game.Page().target);
  game.Click(ButtonCentre(game.Page().row));
  EXPECT_EQ(game.Page().row, kBoardRow);
  EXPECT_EQ(game.Page().level, 2);
  EXPECT_EQ(game.Page().movesLeft, RulesOfLevel(2).moves);
  EXPECT_EQ(game.Stats().wastedSwaps, 0);
  EXPECT_EQ(game.Stats().strayClicks, 0);
}

TEST(FreeGame, RunningOutOfMovesEndsTheGameAndRestartsIt) {
  PracticeGame game({9, 0.0, std::nullopt});
  game.Click(ButtonCentre(kNewGameRow));
  // Every move is wasted, so the level's last move leaves none and the game ends. The three
  // dismissals are the first new-game screen, the game-over screen and the second new-game screen.
  for (int move = 0; move < RulesOfLevel(1).moves; ++move) {
    ASSERT_EQ(game.Page().row, kBoardRow);
    const auto swap = FindSwap(game.Page().board, false);
    ASSERT_TRUE(swap);
    Swap(game, swap->first, swap->second);
  }
  EXPECT_EQ(game.Page().row, kGameOverRow);
  game.Click(ButtonCentre(kGameOverRow));
  EXPECT_EQ(game.Page().row, kNewGameRow);
  game.Click(ButtonCentre(kNewGameRow));
  EXPECT_EQ(game.Page().row, kBoardRow);
  EXPECT_EQ(game.Page().level, 1);
  EXPECT_EQ(game.Page().movesLeft, RulesOfLevel(1).moves);
  EXPECT_EQ(game.Stats().wastedSwaps, RulesOfLevel(1).moves);
  EXPECT_EQ(game.Stats().dialoguesDismissed, 3);
}

TEST(FreeGame, TheScheduleShowsOnlyScheduledScreens) {
  // Rate 0 never puts up a screen after a matching swap; rate 1 puts one up, and it must be one
  // marked as scheduled.
  for (const double rate : {0.0, 1.0}) {
    PracticeGame game({3, rate, std::nullopt});
    game.Click(ButtonCentre(kNewGameRow));
    const auto swap = FindSwap(game.Page().board, true);
    ASSERT_TRUE(swap);
    Swap(game, swap->first, swap->second);
    if (rate == 0.0) {
      EXPECT_EQ(game.Page().row, kBoardRow);
    } else {
      ASSERT_NE(game.Page().row, kBoardRow);
      EXPECT_TRUE(DialogueOfRow(game.Page().row).scheduled);
    }
  }
}

TEST(FreeGame, TheSameSeedAndClicksGiveTheSameGame) {
  auto play = [](std::uint64_t seed) {
    PracticeGame game({seed, 0.3, std::nullopt});
    // Sixty steps in which the pause is waited out, any other screen is dismissed, and otherwise a
    // swap is made. Every fifth step looks for a wasted swap, so both kinds occur; a step with no
    // such swap does nothing.
    for (int i = 0; i < 60; ++i) {
      if (game.Page().row == kPausedRow) {
        game.Advance(kPausedMilliseconds);
      } else if (game.Page().row != kBoardRow) {
        game.Click(ButtonCentre(game.Page().row));
      } else if (const auto swap = FindSwap(game.Page().board, i % 5 != 0)) {
        Swap(game, swap->first, swap->second);
      }
    }
    return SummaryJson(game);
  };
  // Equal seeds must give equal summaries, and a different seed a different one.
  EXPECT_EQ(play(11), play(11));
  EXPECT_NE(play(11), play(12));
}

TEST(Summary, IsOneLineOfJsonWithEveryCounter) {
  PracticeGame game = ScriptedGame(kThree);
  // One matching swap worth 30 and one wasted swap make 2 moves, then a click on nothing adds a
  // stray.
  Swap(game, {3, 8}, {3, 9});
  Swap(game, {7, 1}, {8, 1});
  game.Click(kNowhere);
  const std::string json = SummaryJson(game);
  EXPECT_EQ(json.find('\n'), std::string::npos);
  EXPECT_EQ(json.front(), '{');
  EXPECT_EQ(json.back(), '}');
  // Each field is matched with its trailing comma, so "moves":2 cannot pass when the text holds
  // "moves":20.
  for (const char* field :
       {"\"seed\":1,", "\"moves\":2,", "\"matching_swaps\":1,", "\"wasted_swaps\":1,", "\"bomb_moves\":0,",
        "\"dialogues_dismissed\":0,", "\"stray_clicks\":1,", "\"score\":30,", "\"level\":1,", "\"screen\":14,"}) {
    EXPECT_NE(json.find(field), std::string::npos) << field << " in " << json;
  }
  // The board field must be BoardText of the final board, quoted.
  EXPECT_NE(json.find("\"board\":\"" + BoardText(game.Page().board) + "\""), std::string::npos);
}

}  // namespace
}  // namespace gw::practice
