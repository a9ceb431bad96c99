/*
 * Tests PlayTurn, the engine's single play step, against a fake platform. A GamePage paints
 * screen-check colours at the game origin, ScriptedRandom feeds the turn delay and click draws,
 * and the fake clock, pointer and info label record what the turn did. The fixture shares one
 * page, random source, screen copy and PlayMemory across a test's turns, so later turns see what
 * earlier ones left. The free-standing tests build a fresh fake per case, change the desktop at a
 * set tick inside the pre-click pause, or set up the user's mouse before the turn.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/play_turn.h"
#include "engine/screen_checks.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/game_page.h"
#include "tests/support/scripted_random.h"

namespace gw {
namespace {

// The game area's top-left on the fake screen; expected click points are this plus a rectangle's
// anchor.
constexpr Point kOrigin{201, 150};

class PlayTurnTest : public testing::Test {
 protected:
  // A stopped turn does nothing, so every fixture test starts running.
  void SetUp() override { fake.SetRunning(true); }

  // At Speed 100 the turn delay is 0, so elapsed times equal the rows' settle constants.
  void Play(int speed = 100) { PlayTurn(api, random, picBack, memory, page.Found(), speed); }
  // A turn told that the game stands elsewhere than this test's page.
  void PlayAt(Point origin, std::int32_t right, std::int32_t bottom) {
    // Only the area rectangle is replaced, so the painted pixels stay at kOrigin while the turn is
    // told another position.
    LocatedGame elsewhere = page.Found();
    elsewhere.area = {origin.x, origin.y, right, bottom};
    PlayTurn(api, random, picBack, memory, elsewhere, 100);
  }
  std::int32_t Now() { return fake.clock.Now(); }
  std::string Info() { return fake.toolkit.LabelText(Label::lblInfo); }
  // Rows count from 1, so Row(1) is kScreenChecks[0].
  const ScreenCheck& Row(int number) { return kScreenChecks[static_cast<std::size_t>(number - 1)]; }

  fake::FakePlatform fake;
  // Members initialise in declaration order, so `fake` exists before `api` and `page` read from
  // it.
  Platform api = fake.Api();
  test::ScriptedRandom random;
  ScreenCopy picBack;
  PlayMemory memory;
  test::GamePage page{fake.desktop, kOrigin};
};

TEST_F(PlayTurnTest, DoesNothingWhileStopped) {
  fake.SetRunning(false);
  page.Show(Row(1));
  Play();
  // The turn returns before drawing a number, copying the screen, writing a status or moving the
  // pointer.
  EXPECT_EQ(random.draws, 0);
  EXPECT_EQ(fake.desktop.copyCalls, 0);
  EXPECT_TRUE(fake.toolkit.infoWrites.empty());
  EXPECT_TRUE(fake.pointer.events.empty());
}

TEST_F(PlayTurnTest, EachButtonIsClickedOnceInsideItsRectangle) {
  for (int row = 1; row <= 12; ++row) {
    SCOPED_TRACE(row);
    const ScreenCheck& check = Row(row);
    // Refilling clears the previous row's colours, so only the current row can match.
    page.Fill(Rgb(10, 10, 10));
    page.Show(check);
    fake.pointer.events.clear();
    const int pumps = fake.toolkit.pumps;
    const std::int32_t start = Now();
    Play(100);

    EXPECT_EQ(Info(), check.status);
    const std::vector<Point> clicks = fake.pointer.Clicks();
    ASSERT_EQ(clicks.size(), 1u);
    const Rect target{kOrigin.x + check.click.anchor.x, kOrigin.y + check.click.anchor.y,
                      kOrigin.x + check.click.anchor.x + check.click.size.width,
                      kOrigin.y + check.click.anchor.y + check.click.size.height};
    EXPECT_TRUE(target.Contains(clicks[0]));
    // At Speed 100: status, one pump, the click, then exactly the settle constant.
    EXPECT_EQ(fake.pointer.events.front().tick, start);
    EXPECT_GE(fake.toolkit.pumps - pumps, 2);
    EXPECT_EQ(Now() - start, check.click.settle);
  }
}

// The status is written on every turn even when unchanged: two turns give two writes. The Paused
// screen, by contrast, writes once.
TEST_F(PlayTurnTest, ButtonRowsRewriteTheirStatusEveryTime) {
  page.Show(Row(2));
  Play();
  Play();
  ASSERT_EQ(fake.toolkit.infoWrites.size(), 2u);
  EXPECT_EQ(fake.toolkit.infoWrites[1].text, "Okay!");
}

TEST_F(PlayTurnTest, TheFirstMatchingRowWins) {
  // The hover colour is accepted by every tall and small button at once.
  for (int row = 1; row <= 10; ++row) {
    // Row 8, the "< back <" arrow, is not one of the hover-coloured buttons. Every other row from
    // 1 to 10 matches at once, and row 1 is taken.
    if (row == 8) continue;
    page.Set(Row(row).first.offset, screen_colours::kButtonHover);
    page.Set(Row(row).second.offset, screen_colours::kButtonHover);
  }
  Play();
  EXPECT_EQ(Info(), "Continue Game");
  EXPECT_EQ(fake.pointer.Clicks().size(), 1u);
}

TEST_F(PlayTurnTest, ARowWhoseSecondPointFailsGivesWayToTheNext) {
  // Row 2 half-matches, so the search carries on down the table to row 9.
  page.Set(Row(2).first.offset, Row(2).first.reference);  // "Okay!" top without its bottom
  page.Show(Row(9));
  Play();
  EXPECT_EQ(Info(), "Continue");
}

TEST_F(PlayTurnTest, ClickRectangleEdgeWithDrawsJustBelowOne) {
  page.Show(Row(2));
  // Draws just below 1 give offsets 50 and 15, one less than the rectangle's width and height, so
  // the click lands on its last pixel.
  random.Queue({0.0f, 0.99999994f, 0.99999994f});  // turn delay, then x, then y
  Play();
  const std::vector<Point> clicks = fake.pointer.Clicks();
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], (Point{kOrigin.x + 398 + 50, kOrigin.y + 474 + 15}));
}

TEST_F(PlayTurnTest, StopDuringThePreClickPauseLeavesTheStatusAndNoClick) {
  page.Show(Row(12));
  // At schedules the callback on the fake clock; the stop lands 100 ms into the pause, after the
  // status was written.
  fake.toolkit.At(Now() + 100, [&] { fake.SetRunning(false); });
  Play(0);  // Speed 0: the pre-click pause is at least 500 ms
  EXPECT_EQ(Info(), "Restart");
  EXPECT_TRUE(fake.pointer.events.empty());
}

TEST_F(PlayTurnTest, SettleWaitGrowsWithTheTurnDelay) {
  page.Show(Row(8));
  random.Queue({0.5f});  // Speed 90: V = 200, D = 100 + 100 = 200
  const std::int32_t start = Now();
  Play(90);
  EXPECT_EQ(Now() - start, 100 + 200 + 1000);  // pre-click D/2, then settle D + 1000
}

// Each turn on the Paused screen waits 200 ms without clicking, and the status is written only
// once across both turns.
TEST_F(PlayTurnTest, PausedScreenWaitsAndWritesItsStatusOnce) {
  page.Show(Row(13));
  for (int turn = 0; turn < 2; ++turn) {
    const std::int32_t start = Now();
    Play();
    EXPECT_EQ(Now() - start, 200);
  }
  ASSERT_EQ(fake.toolkit.infoWrites.size(), 1u);
  EXPECT_EQ(Info(), "Paused");
  EXPECT_TRUE(fake.pointer.events.empty());
}

// Row 11 ("No") is painted over row 13, so both match and the earlier row is taken.
TEST_F(PlayTurnTest, PanelScreensAreNotTakenForPaused) {
  // "No" and "Restart" share their colours with "Paused" and come first.
  page.Show(Row(13));
  page.Show(Row(11));
  Play();
  EXPECT_EQ(Info(), "No");
}

TEST_F(PlayTurnTest, NoDialogueAndNoPauseButton) {
  // Neither origin has a screen painted; both give the same status and the same 200 ms wait, and
  // the status is written only once.
  for (const Point origin : {kOrigin, Point{-3000, 200}}) {  // hidden button; game off the screen
    const std::int32_t start = Now();
    PlayAt(origin, origin.x + kGameArea.width, origin.y + kGameArea.height);
    EXPECT_EQ(Info(), "No pause button");
    EXPECT_EQ(Now() - start, 200);
  }
  EXPECT_EQ(fake.toolkit.infoWrites.size(), 1u);
  EXPECT_TRUE(fake.pointer.events.empty());
}

// An origin near INT32_MAX makes the click coordinates overflow. The turn then ends without
// waiting, clicking or changing the status, and leaves nothing that spoils the next turn.
TEST_F(PlayTurnTest, AnOverflowingCoordinateEndsTheTurnQuietly) {
  page.Show(Row(1));
  fake.toolkit.SetLabelText(Label::lblInfo, "4-match: 3,7");
  const std::int32_t start = Now();
  PlayAt({std::numeric_limits<std::int32_t>::max() - 100, 0}, std::numeric_limits<std::int32_t>::max(),
         kGameArea.height);
  EXPECT_EQ(Info(), "4-match: 3,7");
  EXPECT_EQ(Now(), start);
  EXPECT_TRUE(fake.pointer.events.empty());
  Play();  // the next turn starts afresh
  EXPECT_EQ(Info(), "Continue Game");
}

TEST_F(PlayTurnTest, NeverClicksOffTheScreen) {
  // The game hangs over the screen's right edge: the "< back <" arrow shows,
  // but the right part of its button lies beyond the edge.
  const Point origin{1920 - 30, 300};
  test::GamePage edge(fake.desktop, origin);
  edge.Show(Row(8));
  fake.desktop.BringToTop(edge.browser);
  random.Queue({0.0f, 0.99f, 0.5f});  // aims at x offset 34: off the screen
  PlayTurn(api, random, picBack, memory, edge.Found(), 100);
  EXPECT_EQ(Info(), "< back <");
  EXPECT_TRUE(fake.pointer.events.empty());
  random.Queue({0.0f, 0.1f, 0.5f});  // aims at x offset 22: on the screen
  PlayTurn(api, random, picBack, memory, edge.Found(), 100);
  ASSERT_EQ(fake.pointer.Clicks().size(), 1u);
  // 22 is the arrow's anchor x of 21 plus 0.1 × 14, floored. The first draw of 0.99 gave 21 + 13 =
  // 34, which is x 1924, past the edge.
  EXPECT_EQ(fake.pointer.Clicks()[0].x, origin.x + 22);
}

TEST_F(PlayTurnTest, AFailedScreenCopyEndsTheTurnWithoutAClick) {
  page.Show(Row(1));
  Play();
  fake.pointer.events.clear();
  // The first turn clicks normally, so the missing click on this second turn comes from the one
  // failed copy alone.
  fake.desktop.failCopies = 1;
  Play();
  EXPECT_TRUE(fake.pointer.events.empty());
}

// What happens to the desktop during a turn's pre-click pause.
struct DesktopChange {
  const char* what;
  // Run at a set tick inside the pre-click pause; `clicked` says whether the turn should still
  // click afterwards.
  std::function<void(fake::FakeDesktop&, const test::GamePage&)> change;
  bool clicked;
};

// Adds a window to the fake desktop covering the rectangle of `size` at `at`, and returns its
// handle.
WindowHandle Cover(fake::FakeDesktop& desktop, Point at, Size size) {
  fake::FakeWindow cover;
  cover.title = "Notepad";
  cover.rect = {at.x, at.y, at.x + size.width, at.y + size.height};
  return desktop.Create(cover);
}

// The "Okay!" button's click point for the draws 0, 0.
constexpr Point kOkayClick{kOrigin.x + 398, kOrigin.y + 474};

const DesktopChange kDesktopChanges[] = {
    {"nothing", [](fake::FakeDesktop&, const test::GamePage&) {}, true},
    {"a window opens beside the game",
     [](fake::FakeDesktop& d, const test::GamePage&) {
       Cover(d, {0, 0}, {50, 50});
     },
     true},
    {"the browser is moved",
     [](fake::FakeDesktop& d, const test::GamePage& p) {
       d.MoveTo(p.browser, {kOrigin.x - 8 + 1, kOrigin.y - 80});
     },
     false},
    {"the render area grows",
     [](fake::FakeDesktop& d, const test::GamePage& p) { d.Window(p.render).rect.right += 10; }, false},
    {"the browser is minimised",
     [](fake::FakeDesktop& d, const test::GamePage& p) { d.Window(p.browser).minimized = true; }, false},
    {"the browser is closed", [](fake::FakeDesktop& d, const test::GamePage& p) { d.Close(p.browser); }, false},
    {"a window covers the bottom-right corner point",
     [](fake::FakeDesktop& d, const test::GamePage&) {
       // A single 1×1 window at offset (798, 598) is enough to hold the click back.
       Cover(d, {kOrigin.x + 798, kOrigin.y + 598}, {1, 1});
     },
     false},
    {"a window covers only the click point",
     [](fake::FakeDesktop& d, const test::GamePage&) {
       Cover(d, kOkayClick, {1, 1});
     },
     false},
};

// Each case gets a fresh fake so no change carries into the next. At Speed 0 the change fires 100
// ms into a 500 ms pause. "Okay!" is written in every case before the pause; only the click
// depends on the look taken after it.
TEST(PlayTurnLooksAgain, ClicksOnlyWhileTheGameStandsWhereItWasFound) {
  for (const DesktopChange& c : kDesktopChanges) {
    SCOPED_TRACE(c.what);
    fake::FakePlatform fake;
    const Platform api = fake.Api();
    test::GamePage page(fake.desktop, kOrigin);
    page.Show(kScreenChecks[1]);  // "Okay!"
    fake.SetRunning(true);
    test::ScriptedRandom random;
    random.Queue({0.0f, 0.0f, 0.0f});  // turn delay, then x, then y
    ScreenCopy picBack;
    PlayMemory memory;
    fake.toolkit.At(fake.clock.Now() + 100, [&] { c.change(fake.desktop, page); });
    PlayTurn(api, random, picBack, memory, page.Found(), 0);  // Speed 0: a pre-click pause of 500 ms
    EXPECT_EQ(fake.toolkit.LabelText(Label::lblInfo), "Okay!");
    EXPECT_EQ(fake.pointer.Clicks(), c.clicked ? std::vector<Point>{kOkayClick} : std::vector<Point>{});
  }
}

// The user's hand on the mouse, as the turn finds it right before its click.
struct HandCase {
  const char* what;
  std::int32_t movedBeforeClickMs;  // seen moved this long before the turn; < 0: not moved
  bool buttonHeld;
  bool clicked;
};

// The boundary is 1000 ms: a move seen 999 ms before the click holds it back, while 1000 or more
// lets it through. A held button holds the click back however old the last move is.
const HandCase kHandCases[] = {
    {"still and released", -1, false, true},     {"moved 999 ms before", 999, false, false},
    {"moved 1000 ms before", 1000, false, true}, {"moved 1001 ms before", 1001, false, true},
    {"a button held", -1, true, false},          {"moved long ago, a button held", 5000, true, false},
};

TEST_F(PlayTurnTest, HoldsTheClickBackWhileTheUserUsesTheMouse) {
  page.Show(Row(2));  // "Okay!"
  for (const HandCase& c : kHandCases) {
    SCOPED_TRACE(c.what);
    // A fresh memory per case. The first Look records the starting position, and the second, after
    // a one-pixel move, records the move at the current tick before the clock advances.
    PlayMemory hand;
    fake.pointer.userHoldsButton = c.buttonHeld;
    hand.mouse.Look(fake.pointer, Now());
    if (c.movedBeforeClickMs >= 0) {
      fake.pointer.position.x += 1;
      hand.mouse.Look(fake.pointer, Now());
      fake.clock.Advance(c.movedBeforeClickMs);
    }
    fake.pointer.events.clear();
    fake.toolkit.SetLabelText(Label::lblInfo, "");
    PlayTurn(api, random, picBack, hand, page.Found(), 100);
    EXPECT_EQ(fake.pointer.Clicks().size(), c.clicked ? 1u : 0u);
    // A held-back turn writes "Mouse in use" in place of the button's status.
    EXPECT_EQ(Info(), c.clicked ? "Okay!" : "Mouse in use");
  }
}

TEST_F(PlayTurnTest, ItsOwnPointerMovesAreNeverTheUsers) {
  page.Show(Row(2));
  // Each of the three turns clicks, so the next turn's mouse check never counts the turn's own
  // pointer moves as the user's.
  for (int turn = 0; turn < 3; ++turn) Play();  // each click moves the pointer there and back
  EXPECT_EQ(fake.pointer.Clicks().size(), 3u);
  EXPECT_EQ(Info(), "Okay!");
}

}  // namespace
}  // namespace gw
