#include "engine/move_play.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board_painter.h"
#include "board_text.h"
#include "engine/arithmetic.h"
#include "engine/play_turn.h"
#include "engine/user_mouse.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/game_page.h"
#include "tests/support/scripted_random.h"

namespace gw {
namespace {

using test::E;
// A three-match at (3, 9)-(4, 9), and a bomb with one neighbour of class 2.
const test::BoardRows kSwapBoard{E, E, E, E, E, E, E, E, "0 0 1 0 . . . . ."};
// The same, and a second three-match at (8, 9)-(9, 9) that the scoring order puts after it.
const test::BoardRows kTwoSwapsBoard{E, E, E, E, E, E, E, E, "0 0 1 0 . 2 2 3 2"};
const test::BoardRows kBombBoard{E, E, E, E, ". . . . 24 2 . . .", E, E, E, E};
const test::BoardRows kEmptyBoard{E, E, E, E, E, E, E, E, E};

constexpr Point kOrigin{100, 50};

struct Press {
  Point at;
  std::int32_t tick;
  friend bool operator==(const Press&, const Press&) = default;
};

ScreenCopy Narrowed(const ScreenCopy& copy, std::int32_t width) {
  const Rect& area = copy.Area();
  std::vector<Colour> pixels;
  for (std::int32_t y = 0; y < area.bottom; ++y) {
    for (std::int32_t x = 0; x < width; ++x) pixels.push_back(copy.PixelAt({x, y}));
  }
  ScreenCopy narrowed;
  narrowed.Assign({width, area.bottom}, std::move(pixels));
  return narrowed;
}

// One board turn on the fake platform, with the turn's copy painted from text.
class BoardTurn {
 public:
  // `copyWidth`: the copy as from a screen that narrow, when given.
  explicit BoardTurn(const test::BoardRows& rows, std::int32_t copyWidth = 0) {
    test::BoardPainter painter(kOrigin);
    painter.PaintBoard(test::ParseBoard(rows));
    copy_ = painter.Copy();
    if (copyWidth > 0) copy_ = Narrowed(copy_, copyWidth);
    fake.SetRunning(true);
    start = fake.clock.Now();
  }

  // True when a fault ended the turn, as PlayTurn would end it.
  bool Play(std::int32_t delay) {
    try {
      PlayBoard(Turn{api_, random, copy_, memory, page.Found(), delay});
    } catch (const TurnFault&) {
      return true;
    }
    return false;
  }
  void StopAt(std::int32_t afterStart) {
    fake.toolkit.At(start + afterStart, [this] { fake.SetRunning(false); });
  }

  // Button presses, with their ticks counted from the start of the turn.
  std::vector<Press> Presses() const {
    std::vector<Press> presses;
    for (const fake::PointerEvent& event : fake.pointer.events) {
      if (event.action == fake::PointerAction::Press) presses.push_back({event.at, event.tick - start});
    }
    return presses;
  }
  std::vector<std::pair<bool, std::int32_t>> BoldChanges() const {
    std::vector<std::pair<bool, std::int32_t>> changes;
    for (const auto& [bold, tick] : fake.toolkit.boldChanges) changes.emplace_back(bold, tick - start);
    return changes;
  }
  std::int32_t Elapsed() { return fake.clock.Now() - start; }

  fake::FakePlatform fake;
  test::GamePage page{fake.desktop, kOrigin};  // the game's windows, where the copy shows the board
  test::ScriptedRandom random;
  PlayMemory memory;
  std::int32_t start = 0;

 private:
  Platform api_ = fake.Api();
  ScreenCopy copy_;
};

// Draws 0, 0.5 for the first cell (3, 9) and 0.99, 0.25 for the second (4, 9).
const Point kFirstClick{432, 552};
const Point kSecondClick{499, 548};

TEST(PlayBoard, PlaysASwapWithItsStatusBoldFirstClickAndWaits) {
  BoardTurn turn(kSwapBoard);
  turn.random.Queue({0.0f, 0.5f, 0.99f, 0.25f});
  turn.Play(1000);
  ASSERT_EQ(turn.fake.toolkit.infoWrites.size(), 1u);
  EXPECT_EQ(turn.fake.toolkit.infoWrites[0].text, "3-match: 3,9");
  EXPECT_EQ(turn.fake.toolkit.infoWrites[0].tick, turn.start);
  // Pre-click pause D / 2; first settle D + 100; pause D + 50; second settle D + 1000.
  EXPECT_EQ(turn.Presses(), (std::vector<Press>{{kFirstClick, 500}, {kSecondClick, 2650}}));
  EXPECT_EQ(turn.BoldChanges(), (std::vector<std::pair<bool, std::int32_t>>{{true, 500}, {false, 1600}}));
  EXPECT_EQ(turn.Elapsed(), 4650);
  EXPECT_EQ(turn.random.draws, 4);
  EXPECT_EQ(turn.fake.pointer.position, (Point{960, 540}));  // given back after each click
}

TEST(PlayBoard, AtSpeed100OnlyTheConstantsRemain) {
  BoardTurn turn(kSwapBoard);
  turn.random.Queue({0.0f, 0.5f, 0.99f, 0.25f});
  turn.Play(0);
  EXPECT_EQ(turn.Presses(), (std::vector<Press>{{kFirstClick, 0}, {kSecondClick, 150}}));
  EXPECT_EQ(turn.BoldChanges(), (std::vector<std::pair<bool, std::int32_t>>{{true, 0}, {false, 100}}));
  EXPECT_EQ(turn.Elapsed(), 1150);
}

// `draws` counts both cells' draws once the first click is due: a move draws
// its two points before its first click.
struct StopCase {
  const char* when;
  std::int32_t stopAt;
  std::size_t presses;
  int draws;
  std::vector<std::pair<bool, std::int32_t>> bold;
};

const StopCase kSwapStops[] = {
    {"during the pre-click pause", 200, 0, 0, {}},
    {"during the first click's settle", 1000, 1, 4, {{true, 500}, {false, 1000}}},
    {"between the two clicks", 2000, 1, 4, {{true, 500}, {false, 1600}}},
    {"during the second click's settle", 3000, 2, 4, {{true, 500}, {false, 1600}}},
};

TEST(PlayBoard, AStopEndsTheSwapBeforeTheNextClick) {
  for (const StopCase& c : kSwapStops) {
    BoardTurn turn(kSwapBoard);
    turn.StopAt(c.stopAt);
    turn.Play(1000);
    EXPECT_EQ(turn.Presses().size(), c.presses) << c.when;
    EXPECT_EQ(turn.random.draws, c.draws) << c.when;
    EXPECT_EQ(turn.BoldChanges(), c.bold) << c.when;
    EXPECT_EQ(turn.Elapsed(), c.stopAt) << c.when;  // nothing waits once play stopped
    EXPECT_EQ(turn.fake.toolkit.LabelText(Label::lblInfo), "3-match: 3,9") << c.when;
  }
}

// The user presses a mouse button at a moment of the swap (delay 1000:
// clicks due at 500 and 2650): the click then due is held back, and a swap
// left after its first click counts as one a stop left half done.
TEST(PlayBoard, NoClickWhileTheUserHoldsAButton) {
  const std::pair<std::int32_t, std::size_t> kPressedAt[] = {{400, 0}, {2000, 1}, {2700, 2}};
  for (const auto& [pressedAt, presses] : kPressedAt) {
    BoardTurn turn(kSwapBoard);
    turn.random.Queue({0.0f, 0.5f, 0.99f, 0.25f});
    turn.fake.toolkit.At(turn.start + pressedAt, [&turn] { turn.fake.pointer.userHoldsButton = true; });
    EXPECT_EQ(turn.Play(1000), presses < 2) << pressedAt;  // a fault ends the turn before its click
    EXPECT_EQ(turn.Presses().size(), presses) << pressedAt;
    EXPECT_EQ(turn.fake.toolkit.LabelText(Label::lblInfo), presses < 2 ? "Mouse in use" : "3-match: 3,9");
    EXPECT_FALSE(turn.fake.toolkit.LabelBold(Label::lblInfo)) << pressedAt;
  }
}

// Draws 0, 0 for both: the bomb (5, 5) and its neighbour (6, 5) on column
// and row 5's half pixel, which go to even.
const Point kBombClick{534, 342};
const Point kNeighbourClick{584, 342};

TEST(PlayBoard, PlaysABombMoveWithoutBoldOrPauseBetween) {
  BoardTurn turn(kBombBoard);
  turn.random.Queue({0.0f, 0.0f, 0.0f, 0.0f});
  turn.Play(1000);
  EXPECT_EQ(turn.fake.toolkit.LabelText(Label::lblInfo), "Color bomb for 1!");
  EXPECT_EQ(turn.Presses(), (std::vector<Press>{{kBombClick, 500}, {kNeighbourClick, 1600}}));
  EXPECT_TRUE(turn.fake.toolkit.boldChanges.empty());
  EXPECT_EQ(turn.Elapsed(), 3600);
}

const StopCase kBombStops[] = {
    {"during the pre-click pause", 200, 0, 0, {}},
    {"during the bomb click's settle", 1000, 1, 4, {}},
    {"during the neighbour click's settle", 2000, 2, 4, {}},
};

TEST(PlayBoard, AStopEndsTheBombMoveBeforeTheNextClick) {
  for (const StopCase& c : kBombStops) {
    BoardTurn turn(kBombBoard);
    turn.StopAt(c.stopAt);
    turn.Play(1000);
    EXPECT_EQ(turn.Presses().size(), c.presses) << c.when;
    EXPECT_EQ(turn.random.draws, c.draws) << c.when;
    EXPECT_TRUE(turn.fake.toolkit.boldChanges.empty()) << c.when;
  }
}

// A three-match at (6, 9)-(8, 9) when (8, 9) and (9, 9) swap; cell (9, 9)
// is read at 9 pixels right of its reference point, x 720 for this origin,
// and clicked 16 to 32 pixels right of it.
const test::BoardRows kEdgeSwapBoard{E, E, E, E, E, E, E, E, ". . . . . 3 3 2 3"};
constexpr std::int32_t kEdgeCopyWidth = 720 + 20;

struct EdgeCase {
  const char* what;
  float secondX;
  std::size_t presses;
  bool fault;
};

const EdgeCase kEdgeCases[] = {
    {"the second point inside the copy", 0.0f, 2, false},
    {"the second point beside the copy", 0.99f, 0, true},
};

TEST(PlayBoard, BothPointsOfAMoveAreHeldToTheCopyBeforeItsFirstClick) {
  for (const EdgeCase& c : kEdgeCases) {
    BoardTurn turn(kEdgeSwapBoard, kEdgeCopyWidth);
    turn.random.Queue({0.0f, 0.0f, c.secondX, 0.0f});
    EXPECT_EQ(turn.Play(1000), c.fault) << c.what;
    EXPECT_EQ(turn.fake.toolkit.LabelText(Label::lblInfo), "3-match: 8,9") << c.what;
    EXPECT_EQ(turn.Presses().size(), c.presses) << c.what;
    EXPECT_EQ(turn.random.draws, 4) << c.what;
    EXPECT_FALSE(turn.fake.toolkit.LabelBold(Label::lblInfo)) << c.what;
  }
}

// The desktop changes at a given time of a move; clicks due after it are
// left out, so the move ends where it stood.
struct MidMoveCase {
  const char* when;
  const test::BoardRows* board;
  std::int32_t moveAt;
  std::size_t presses;
};

const MidMoveCase kMidMoveCases[] = {
    {"during a swap's pre-click pause", &kSwapBoard, 200, 0},
    {"between a swap's clicks", &kSwapBoard, 2000, 1},
    {"during a bomb move's pre-click pause", &kBombBoard, 200, 0},
    {"during the bomb click's settle", &kBombBoard, 1000, 1},
    {"after the last click", &kSwapBoard, 3000, 2},
};

TEST(PlayBoard, NoClickOnceTheGameMoved) {
  for (const MidMoveCase& c : kMidMoveCases) {
    BoardTurn turn(*c.board);
    turn.fake.toolkit.At(turn.start + c.moveAt, [&turn] { turn.fake.desktop.MoveTo(turn.page.browser, {0, 0}); });
    EXPECT_EQ(turn.Play(1000), c.presses < 2) << c.when;
    EXPECT_EQ(turn.Presses().size(), c.presses) << c.when;
    EXPECT_FALSE(turn.fake.toolkit.LabelBold(Label::lblInfo)) << c.when;
  }
}

// The swap (3, 9)-(4, 9), drawn at 0, 0 for both cells. A jewel left
// selected by an earlier move decides which move is chosen, which cell is
// clicked first, and what may be left selected after.
const Point kCell39{432, 544};
const Point kCell49{483, 544};
const Point kCell89{685, 544};
const Point kCell99{736, 544};

struct SelectionCase {
  const char* where;
  const test::BoardRows& board;
  std::optional<Cell> left;
  std::vector<Point> clicks;
  std::optional<Cell> leftAfter;
  std::string_view status;
};

const SelectionCase kSelectionCases[] = {
    {"none left", kSwapBoard, std::nullopt, {kCell39, kCell49}, std::nullopt, "3-match: 3,9"},
    {"far from the move", kSwapBoard, Cell{7, 2}, {kCell39, kCell49}, std::nullopt, "3-match: 3,9"},
    {"beside the first cell", kSwapBoard, Cell{2, 9}, {kCell49, kCell39}, std::nullopt, "3-match: 3,9"},
    {"above the first cell", kSwapBoard, Cell{3, 8}, {kCell49, kCell39}, std::nullopt, "3-match: 3,9"},
    {"beside the second cell", kSwapBoard, Cell{5, 9}, {kCell39, kCell49}, std::nullopt, "3-match: 3,9"},
    {"on the first cell of the best move: the other is made",
     kTwoSwapsBoard,
     Cell{3, 9},
     {kCell89, kCell99},
     std::nullopt,
     "3-match: 8,9"},
    {"on the second cell of the best move: the other is made",
     kTwoSwapsBoard,
     Cell{4, 9},
     {kCell89, kCell99},
     std::nullopt,
     "3-match: 8,9"},
    // The only move: begun at its other cell, which pairs with the jewel
    // still selected or is paired by the second click; the second click may
    // then have selected the jewel's cell again.
    {"on the first cell of the only move", kSwapBoard, Cell{3, 9}, {kCell49, kCell39}, Cell{3, 9}, "3-match: 3,9"},
    {"on the second cell of the only move", kSwapBoard, Cell{4, 9}, {kCell39, kCell49}, Cell{4, 9}, "3-match: 3,9"},
};

TEST(PlayBoard, NeverPairsAClickWithAJewelLeftSelected) {
  for (const SelectionCase& c : kSelectionCases) {
    SCOPED_TRACE(c.where);
    BoardTurn turn(c.board);
    turn.memory.selectionLeft = c.left;
    turn.memory.selectionBrowser = turn.page.browser;
    turn.random.Queue({0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(turn.Play(0));
    EXPECT_EQ(turn.fake.pointer.Clicks(), c.clicks);
    EXPECT_EQ(turn.memory.selectionLeft, c.leftAfter);
    EXPECT_EQ(turn.fake.toolkit.LabelText(Label::lblInfo), c.status);
  }
}

// A second click held back by the user's button or a move of the user's
// hand, or a stop between the clicks, leaves the first cell selected; the
// next move, once the hand is still, leaves that jewel out.
TEST(PlayBoard, ASwapLeftHalfDoneIsRememberedForTheNextMove) {
  const std::pair<const char*, std::function<void(BoardTurn&)>> kInterruptions[] = {
      {"a held button", [](BoardTurn& t) { t.fake.pointer.userHoldsButton = true; }},
      {"a moved pointer",
       [](BoardTurn& t) {
         t.fake.pointer.UserMovesTo({5, 5});
       }},
      {"a stop", [](BoardTurn& t) { t.fake.SetRunning(false); }},
  };
  for (const auto& [what, interruption] : kInterruptions) {
    SCOPED_TRACE(what);
    const auto& interrupt = interruption;  // clang 14 cannot capture a structured binding
    BoardTurn turn(kTwoSwapsBoard);
    turn.random.Queue({0.0f, 0.0f, 0.0f, 0.0f});
    turn.fake.toolkit.At(turn.start + 2000, [&turn, &interrupt] { interrupt(turn); });
    turn.Play(1000);
    EXPECT_EQ(turn.fake.pointer.Clicks(), std::vector<Point>{kCell39});
    EXPECT_EQ(turn.memory.selectionLeft, (Cell{3, 9}));
    turn.fake.pointer.userHoldsButton = false;
    turn.fake.SetRunning(true);
    turn.fake.pointer.events.clear();
    turn.fake.clock.Advance(kMouseStillMs);
    turn.random.Queue({0.0f, 0.0f, 0.0f, 0.0f});
    turn.Play(0);
    EXPECT_EQ(turn.fake.pointer.Clicks(), (std::vector<Point>{kCell89, kCell99}));
    EXPECT_EQ(turn.memory.selectionLeft, std::nullopt);
  }
}

TEST(PlayBoard, NoMatchesIsShownOnceAndWaits200) {
  BoardTurn turn(kEmptyBoard);
  turn.Play(1000);
  EXPECT_EQ(turn.Elapsed(), 200);
  turn.Play(0);
  EXPECT_EQ(turn.Elapsed(), 400);
  ASSERT_EQ(turn.fake.toolkit.infoWrites.size(), 1u);
  EXPECT_EQ(turn.fake.toolkit.infoWrites[0].text, "No matches");
  EXPECT_TRUE(turn.Presses().empty());
  EXPECT_EQ(turn.random.draws, 0);
}

TEST(PlayTurn, GoesOnToTheBoardWhenThePauseButtonShows) {
  fake::FakePlatform fake;
  const Platform api = fake.Api();
  test::GamePage page(fake.desktop, kOrigin);
  test::BoardPainter painter(kOrigin);
  painter.PaintBoard(test::ParseBoard(kSwapBoard));
  painter.PaintPauseButton();
  const std::vector<Colour>& area = painter.GameArea();
  for (int y = 0; y < kGameArea.height; ++y) {
    for (int x = 0; x < kGameArea.width; ++x) page.Set({x, y}, area[static_cast<std::size_t>(y * kGameArea.width + x)]);
  }
  fake.SetRunning(true);
  test::ScriptedRandom random;
  random.Queue({0.7f, 0.0f, 0.5f, 0.99f, 0.25f});  // the turn delay first
  ScreenCopy picBack;
  PlayMemory memory;
  PlayTurn(api, random, picBack, memory, page.Found(), 100);
  EXPECT_EQ(fake.toolkit.LabelText(Label::lblInfo), "3-match: 3,9");
  EXPECT_EQ(fake.pointer.Clicks(), (std::vector<Point>{kFirstClick, kSecondClick}));
}

}  // namespace
}  // namespace gw
