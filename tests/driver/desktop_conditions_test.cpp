// The play tick on a user's desktop: the game on any monitor or off them, a
// display scaled away from 100 %, a game window that has just reappeared,
// and the user's own hand on the mouse.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "driver/game_identity.h"
#include "driver/play_driver.h"
#include "engine/screen_checks.h"
#include "engine/user_mouse.h"
#include "platform/device_events.h"
#include "platform/main_window_design.h"
#include "platform/status_texts.h"
#include "tests/support/game_page.h"
#include "tests/support/program.h"

namespace gw {
namespace {

constexpr Point kOrigin{300, 200};
const ScreenCheck& kContinueGame = kScreenChecks[0];
const ScreenCheck& kOkay = kScreenChecks[1];

Rect ButtonAt(Point origin, const ScreenCheck& check) {
  const Point a{origin.x + check.click.anchor.x, origin.y + check.click.anchor.y};
  return {a.x, a.y, a.x + check.click.size.width, a.y + check.click.size.height};
}

class DesktopTest : public testing::Test {
 protected:
  void Start() {
    program.Choose(MenuItem::mnuStart);
    program.Run(100);
  }
  std::size_t Clicks() { return fake.pointer.Clicks().size(); }

  test::Program program{test::Program::SettingsFile({100, 0, 0})};
  fake::FakePlatform& fake = program.fake;
};

constexpr Monitor kPrimary{{0, 0, 1920, 1080}, 96};

// A second monitor beside the primary one (1920 x 1080 at 0, 0), and the
// game's origin against them both.
struct MonitorCase {
  const char* where;
  Monitor second;
  Point origin;
  bool played;
};

const MonitorCase kMonitorCases[] = {
    {"on the primary, touching its top-left corner", {{1920, 0, 3200, 1024}, 96}, {0, 0}, true},
    {"on the primary, touching its bottom-right corner", {{1920, 0, 3200, 1024}, 96}, {1920 - 848, 1080 - 600}, true},
    {"wholly on a monitor left of the primary", {{-1280, 0, 0, 1024}, 96}, {-1100, 200}, true},
    {"wholly on a monitor right of it", {{1920, 0, 3200, 1024}, 96}, {2000, 300}, true},
    {"wholly on a monitor above it", {{0, -1024, 1280, 0}, 96}, {100, -900}, true},
    {"wholly on a monitor below it", {{0, 1080, 1280, 2104}, 96}, {100, 1200}, true},
    {"wholly on a monitor above and left, both coordinates negative", {{-1280, -1024, 0, 0}, 96}, {-1000, -800}, true},
    {"across the edge between left monitor and primary", {{-1280, 0, 0, 1024}, 96}, {-400, 200}, false},
    {"across the edge between primary and right monitor", {{1920, 0, 3200, 1024}, 96}, {1920 - 848 + 1, 200}, false},
    {"across the edge between monitor above and primary", {{0, -1024, 1280, 0}, 96}, {100, -1}, false},
    {"across the edge between primary and monitor below", {{0, 1080, 1280, 2104}, 96}, {100, 1080 - 600 + 1}, false},
    {"on the right monitor but below its bottom, where no monitor is", {{1920, 0, 3200, 1024}, 96}, {2000, 500}, false},
    {"left of every monitor", {{1920, 0, 3200, 1024}, 96}, {-1000, 200}, false},
    {"above every monitor", {{1920, 0, 3200, 1024}, 96}, {300, -1}, false},
};

// The clicks and the start signal's pointer of a second of play on the
// "Okay!" screen, as offsets from the game's origin.
struct Played {
  std::string info;
  std::vector<Point> clicks;
  std::vector<Point> moves;
  int beeps = 0;
  int copies = 0;
};

Played PlayOkayScreen(std::vector<Monitor> monitors, Point origin) {
  test::Program program(test::Program::SettingsFile({100, 0, 0}));
  program.fake.desktop.SetMonitors(std::move(monitors));
  test::GamePage page(program.fake.desktop, origin);
  page.Show(kOkay);
  program.Choose(MenuItem::mnuStart);
  program.Run(1000);
  Played played{program.Info(), {}, {}, program.fake.toolkit.beeps, program.fake.desktop.copyCalls};
  const auto fromOrigin = [&](Point p) { return Point{p.x - origin.x, p.y - origin.y}; };
  for (const Point p : program.fake.pointer.Clicks()) played.clicks.push_back(fromOrigin(p));
  for (const fake::PointerEvent& e : program.fake.pointer.events) {
    if (e.action == fake::PointerAction::Move) played.moves.push_back(fromOrigin(e.at));
  }
  return played;
}

TEST(GameOffScreen, PlayedOnAnyMonitorThatHoldsTheWholeArea) {
  const Played onPrimary = PlayOkayScreen({kPrimary}, kOrigin);
  ASSERT_EQ(onPrimary.info, "Okay!");
  ASSERT_FALSE(onPrimary.clicks.empty());
  ASSERT_FALSE(onPrimary.moves.empty());  // the start signal
  for (const MonitorCase& c : kMonitorCases) {
    SCOPED_TRACE(c.where);
    const Played played = PlayOkayScreen({kPrimary, c.second}, c.origin);
    if (c.played) {
      // Exactly as on the primary screen: the same clicks at the same places
      // in the game, the same start signal.
      EXPECT_EQ(played.info, onPrimary.info);
      EXPECT_EQ(played.clicks, onPrimary.clicks);
      EXPECT_EQ(played.moves, onPrimary.moves);
      EXPECT_EQ(played.beeps, 1);
    } else {
      EXPECT_EQ(played.info, "Game off screen");
      EXPECT_EQ(played.copies, 0);
      EXPECT_TRUE(played.clicks.empty());
      EXPECT_TRUE(played.moves.empty());
      EXPECT_EQ(played.beeps, 0);
    }
  }
}

TEST(GameOffScreen, PlayGoesOnOnceTheGameIsMovedBackOntoOneMonitor) {
  test::Program program(test::Program::SettingsFile({100, 0, 0}));
  program.fake.desktop.SetMonitors({kPrimary, {{1920, 0, 3200, 1024}, 96}});
  test::GamePage page(program.fake.desktop, {2000, 300});
  page.Show(kOkay);
  program.Choose(MenuItem::mnuStart);
  program.Run(1000);
  ASSERT_EQ(program.Info(), "Okay!");
  program.fake.desktop.MoveTo(page.browser, {1500 - 8, 300 - 80});  // across the boundary
  const std::size_t clicks = program.fake.pointer.Clicks().size();
  program.Run(2000);
  EXPECT_EQ(program.Info(), "Game off screen");
  EXPECT_EQ(program.fake.pointer.Clicks().size(), clicks);
  program.fake.desktop.MoveTo(page.browser, {2100 - 8, 300 - 80});
  program.Run(2000);
  EXPECT_EQ(program.Info(), "Okay!");
  EXPECT_GT(program.fake.pointer.Clicks().size(), clicks);
}

TEST_F(DesktopTest, GameOffScreenIsWrittenOnce) {
  test::GamePage page(fake.desktop, {-1000, 200});
  Start();
  const std::size_t writes = fake.toolkit.infoWrites.size();
  program.Run(1000);
  EXPECT_EQ(fake.toolkit.infoWrites.size(), writes);
  EXPECT_EQ(program.Info(), "Game off screen");
}

struct DpiCase {
  std::optional<int> dpi;  // nothing: the system cannot tell
  const char* unrecognised;
};

const DpiCase kDpiCases[] = {
    {120, "Display at 125%"}, {144, "Display at 150%"}, {192, "Display at 200%"},
    {168, "Display at 175%"}, {96, "No pause button"},  {std::nullopt, "No pause button"},
};

// A window that does not follow the display's scale reports 96: the scale
// is then the game's monitor's, whatever the primary's is.
struct MonitorScaleCase {
  int primaryDpi;
  int secondDpi;
  const char* unrecognised;
};

TEST(DisplayScale, ReadFromTheMonitorThatHoldsTheGame) {
  const MonitorScaleCase cases[] = {
      {96, 144, "Display at 150%"}, {144, 96, "No pause button"}, {120, 192, "Display at 200%"}};
  for (const MonitorScaleCase& c : cases) {
    SCOPED_TRACE(c.unrecognised);
    test::Program program(test::Program::SettingsFile({100, 0, 0}));
    program.fake.desktop.SetMonitors({{kPrimary.area, c.primaryDpi}, {{1920, 0, 3200, 1024}, c.secondDpi}});
    test::GamePage page(program.fake.desktop, {2000, 300});
    program.Choose(MenuItem::mnuStart);
    program.Run(1000);
    EXPECT_EQ(program.Info(), c.unrecognised);
    EXPECT_TRUE(program.fake.pointer.Clicks().empty());
  }
}

TEST(DisplayScale, NamedOnlyWhenNothingIsRecognised) {
  for (const DpiCase& c : kDpiCases) {
    SCOPED_TRACE(c.unrecognised);
    test::Program program(test::Program::SettingsFile({100, 0, 0}));
    test::GamePage page(program.fake.desktop, kOrigin);
    if (c.dpi) {
      program.fake.desktop.Window(page.browser).dpi = *c.dpi;
      program.fake.desktop.Window(page.render).dpi = *c.dpi;
    } else {
      program.fake.desktop.dpiUnknown = true;
    }
    program.Choose(MenuItem::mnuStart);
    program.Run(1000);
    EXPECT_EQ(program.Info(), c.unrecognised);
    const std::size_t writes = program.fake.toolkit.infoWrites.size();
    program.Run(1000);
    EXPECT_EQ(program.fake.toolkit.infoWrites.size(), writes);  // written once
    EXPECT_TRUE(program.fake.pointer.Clicks().empty());

    page.Show(kOkay);  // the browser's own zoom makes up for the scale: play goes on
    program.Run(1000);
    EXPECT_EQ(program.Info(), "Okay!");
    EXPECT_FALSE(program.fake.pointer.Clicks().empty());
  }
}

// How the game goes out of view, and how it comes back.
struct Reappearance {
  const char* how;
  std::function<void(fake::FakeDesktop&, test::GamePage&)> hide;
  std::function<void(fake::FakeDesktop&, test::GamePage&)> show;
};

WindowHandle Cover(fake::FakeDesktop& desktop) {
  fake::FakeWindow cover;
  cover.title = "Notepad";
  cover.rect = {kOrigin.x + 790, kOrigin.y + 590, kOrigin.x + 900, kOrigin.y + 700};
  return desktop.Create(cover);
}

const Reappearance kReappearances[] = {
    {"restored from minimised", [](fake::FakeDesktop& d, test::GamePage& p) { d.Window(p.browser).minimized = true; },
     [](fake::FakeDesktop& d, test::GamePage& p) { d.Window(p.browser).minimized = false; }},
    {"uncovered", [](fake::FakeDesktop& d, test::GamePage&) { Cover(d); },
     [](fake::FakeDesktop& d, test::GamePage&) {
       d.Close(d.TargetAt({kOrigin.x + 798, kOrigin.y + 598}));
     }},
    {"found again", [](fake::FakeDesktop& d, test::GamePage& p) { d.Window(p.browser).title = "New Tab"; },
     [](fake::FakeDesktop& d, test::GamePage& p) { d.Window(p.browser).title = kGameWindowTitles[0]; }},
    {"resized back", [](fake::FakeDesktop& d, test::GamePage& p) { d.Window(p.render).rect.right += 1; },
     [](fake::FakeDesktop& d, test::GamePage& p) { d.Window(p.render).rect.right -= 1; }},
    {"moved", [](fake::FakeDesktop&, test::GamePage&) {},
     [](fake::FakeDesktop& d, test::GamePage& p) {
       d.MoveTo(p.browser, {kOrigin.x - 8 + 3, kOrigin.y - 80});
     }},
};

// The window shows its old picture ("Continue Game") after it reappears,
// for two and a half ticks (a repaint put off by a busy machine), and then
// the game's real screen ("Okay!"): no turn plays until the game has stood
// still for kFreshPixelsMs.
TEST(FreshPixels, NoTurnUntilTheGameNewlyInViewHasStoodStill) {
  for (const Reappearance& r : kReappearances) {
    SCOPED_TRACE(r.how);
    test::Program program(test::Program::SettingsFile({100, 0, 0}));
    fake::FakePlatform& fake = program.fake;
    test::GamePage page(fake.desktop, kOrigin);
    page.Show(kContinueGame);
    program.Choose(MenuItem::mnuStart);
    program.Run(100);
    ASSERT_EQ(fake.pointer.Clicks().size(), 1u);  // the run's first look plays at once

    r.hide(fake.desktop, page);
    program.Run(2000);
    const int copies = fake.desktop.copyCalls;
    fake.pointer.events.clear();
    r.show(fake.desktop, page);
    program.Run(50);  // halfway to the next tick
    fake.toolkit.At(program.Now() + 300, [&page] {
      page.Fill(Rgb(10, 10, 10));
      page.Show(kOkay);
    });
    program.Run(100);                   // the tick that finds the game back
    program.Run(kFreshPixelsMs - 100);  // and the ticks while it stands still
    EXPECT_EQ(fake.desktop.copyCalls, copies);
    EXPECT_TRUE(fake.pointer.Clicks().empty());
    program.Run(100);  // the next tick plays, from the fresh picture
    EXPECT_EQ(fake.desktop.copyCalls, copies + 1);
    const std::vector<Point> clicks = fake.pointer.Clicks();
    ASSERT_EQ(clicks.size(), 1u);
    const Rect okayAt =
        ButtonAt({fake.desktop.Window(page.render).rect.left, fake.desktop.Window(page.render).rect.top}, kOkay);
    EXPECT_TRUE(okayAt.Contains(clicks[0]));
  }
}

// A render area found a pixel further at every tick (a window that keeps
// creeping) is played after three such looks, not waited for for ever.
TEST(FreshPixels, AGameFoundSomewhereNewAtEveryTickIsPlayedAfterThreeLooks) {
  test::Program program(test::Program::SettingsFile({100, 0, 0}));
  fake::FakePlatform& fake = program.fake;
  test::GamePage page(fake.desktop, kOrigin);
  page.Show(kOkay);
  program.Choose(MenuItem::mnuStart);
  program.Run(1200);
  ASSERT_FALSE(fake.pointer.Clicks().empty());
  int nudges = 0;
  std::function<void()> nudge = [&] {
    const Rect at = fake.desktop.Window(page.browser).rect;
    fake.desktop.MoveTo(page.browser, {at.left + 1, at.top});
    ++nudges;
    fake.toolkit.At(program.Now() + 100, nudge);
  };
  fake.toolkit.At(program.Now() + 50, nudge);
  const int copies = fake.desktop.copyCalls;
  program.Run(300);  // three looks, each at a new place
  EXPECT_EQ(fake.desktop.copyCalls, copies);
  program.Run(100);  // the fourth is played
  EXPECT_EQ(fake.desktop.copyCalls, copies + 1);
  EXPECT_GE(nudges, 4);
}

TEST_F(DesktopTest, APointerMovedByTheUserHoldsPlayForASecond) {
  test::GamePage page(fake.desktop, kOrigin);
  page.Show(kOkay);
  Start();
  ASSERT_EQ(Clicks(), 1u);
  program.Run(600);  // the click's settle time and a few ticks
  const std::size_t before = Clicks();
  fake.pointer.position = {10, 10};  // the user's hand, seen at the next tick
  const std::int32_t moved = program.Now();
  program.Run(1000);
  EXPECT_EQ(Clicks(), before);
  EXPECT_EQ(program.Info(), "Mouse in use");
  program.Run(200);  // play picks up on its own
  EXPECT_EQ(Clicks(), before + 1);
  const fake::PointerEvent& press = fake.pointer.events[fake.pointer.events.size() - 3];
  EXPECT_GE(press.tick - moved, 1000);
  EXPECT_EQ(fake.pointer.position, (Point{10, 10}));  // given back where the user left it
}

TEST_F(DesktopTest, AHeldButtonHoldsPlayUntilItIsReleased) {
  test::GamePage page(fake.desktop, kOrigin);
  page.Show(kOkay);
  fake.pointer.userHoldsButton = true;
  Start();
  program.Run(3000);
  EXPECT_TRUE(fake.pointer.events.empty());  // not even the start signal's pointer move
  EXPECT_EQ(fake.toolkit.beeps, 0);
  EXPECT_EQ(program.Info(), "Mouse in use");
  fake.pointer.userHoldsButton = false;  // the release is the user's use of the mouse too
  program.Run(1000);
  EXPECT_EQ(fake.toolkit.beeps, 0);
  program.Run(100);
  EXPECT_EQ(fake.toolkit.beeps, 1);
  EXPECT_EQ(Clicks(), 1u);
}

TEST_F(DesktopTest, MouseInUseIsWrittenOnce) {
  test::GamePage page(fake.desktop, kOrigin);
  fake.pointer.userHoldsButton = true;
  Start();
  const std::size_t writes = fake.toolkit.infoWrites.size();
  program.Run(1000);
  EXPECT_EQ(fake.toolkit.infoWrites.size(), writes);
}

// The system drops the device watcher while play goes on clicking, sooner
// than kWatcherAnswerMs after each click. It is put back at the first look
// kWatcherAnswerMs after the first click it missed, however often the
// program clicks meanwhile; then a button the user holds holds play, also
// when the program's release of its click hid it from the system's state.
TEST(DroppedWatcher, IsPutBackInTimeWhilePlayKeepsClicking) {
  const auto tickMs = static_cast<std::int32_t>(kTimers[static_cast<std::size_t>(Timer::Timer1)].intervalMs);
  for (const int speed : {100, 80, 60}) {
    SCOPED_TRACE("Speed " + std::to_string(speed));
    test::Program program(test::Program::SettingsFile({speed, 0, 0}));
    fake::FakePointer& pointer = program.fake.pointer;
    test::GamePage page(program.fake.desktop, kOrigin);
    page.Show(kOkay);
    program.Choose(MenuItem::mnuStart);
    program.Run(5000);
    ASSERT_GE(pointer.Clicks().size(), 3u);
    EXPECT_EQ(pointer.watcherInstalls, 1);  // it heard every click: left alone

    pointer.watcherCalled = false;
    std::optional<std::int32_t> missed;  // the first press it missed
    int installsByThen = 0;
    bool held = false;
    program.pointer.onPress = [&](Point) {
      if (!missed) {
        missed = program.Now();
        program.fake.toolkit.At(*missed + kWatcherAnswerMs + tickMs, [&] { installsByThen = pointer.watcherInstalls; });
      } else if (installsByThen != 0 && !held) {
        // The user's press comes with the program's, whose release then
        // ends the system's state of the button under the user's finger.
        pointer.UserPressesButton(true);
        held = true;
      }
    };
    for (int tick = 0; tick < 100 && !held; ++tick) program.Run(tickMs);
    ASSERT_TRUE(held);
    EXPECT_EQ(installsByThen, 2);

    // The clicks came sooner than the watcher's answer is awaited.
    std::vector<std::int32_t> presses;
    for (const fake::PointerEvent& e : pointer.events) {
      if (e.action == fake::PointerAction::Press) presses.push_back(e.tick);
    }
    for (std::size_t i = 1; i < presses.size(); ++i) EXPECT_LT(presses[i] - presses[i - 1], kWatcherAnswerMs);

    // Held: only the click under way when the hand came down is made.
    const std::size_t clicks = pointer.Clicks().size();
    program.Run(3 * kWatcherAnswerMs);
    EXPECT_EQ(pointer.Clicks().size(), clicks);
    EXPECT_EQ(program.Info(), kMouseInUseStatus);
    pointer.UserPressesButton(false);
    program.Run(kMouseStillMs + 2 * tickMs);
    EXPECT_GT(pointer.Clicks().size(), clicks);
  }
}

}  // namespace
}  // namespace gw
