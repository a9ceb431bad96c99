// The play tick on a user's desktop: the game off the primary screen, a
// display scaled away from 100 %, a game window that has just reappeared,
// and the user's own hand on the mouse.
#include <gtest/gtest.h>

#include <functional>

#include "driver/game_identity.h"
#include "driver/play_driver.h"
#include "engine/screen_checks.h"
#include "tests/support/game_page.h"
#include "tests/support/program.h"

namespace gw {
namespace {

constexpr Point kOrigin{300, 200};
constexpr Size kScreen{1920, 1080};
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

// Origins of the game area against the primary screen of 1920 x 1080.
struct OffScreenCase {
  const char* where;
  Point origin;
  bool onScreen;
};

const OffScreenCase kOffScreenCases[] = {
    {"wholly on a monitor left of the primary one", {-1000, 200}, false},
    {"wholly on a monitor right of it", {1920, 200}, false},
    {"wholly above it, at negative coordinates", {-900, -700}, false},
    {"across the left edge", {-1, 200}, false},
    {"across the right edge", {1920 - 848 + 1, 200}, false},
    {"across the top edge", {300, -1}, false},
    {"across the bottom edge", {300, 1080 - 600 + 1}, false},
    {"touching the top-left corner", {0, 0}, true},
    {"touching the bottom-right corner", {1920 - 848, 1080 - 600}, true},
};

TEST(GameOffScreen, NoTurnUnlessTheWholeAreaIsOnThePrimaryScreen) {
  for (const OffScreenCase& c : kOffScreenCases) {
    SCOPED_TRACE(c.where);
    test::Program program(test::Program::SettingsFile({100, 0, 0}));
    program.fake.desktop.SetScreenSize(kScreen);
    test::GamePage page(program.fake.desktop, c.origin);
    page.Show(kOkay);
    program.Choose(MenuItem::mnuStart);
    program.Run(1000);
    EXPECT_EQ(program.Info(), c.onScreen ? "Okay!" : "Game off screen");
    EXPECT_EQ(program.fake.desktop.copyCalls > 0, c.onScreen);
    EXPECT_EQ(program.fake.pointer.Clicks().empty(), !c.onScreen);
    EXPECT_EQ(program.fake.toolkit.beeps, c.onScreen ? 1 : 0);
  }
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

}  // namespace
}  // namespace gw
