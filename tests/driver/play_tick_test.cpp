#include <gtest/gtest.h>

#include "driver/locate_game.h"
#include "driver/play_driver.h"
#include "engine/screen_checks.h"
#include "tests/support/game_page.h"
#include "tests/support/program.h"

namespace gw {
namespace {

constexpr Point kPageOrigin{300, 200};

class PlayTickTest : public testing::Test {
 protected:
  // Starts play and runs the first tick, 100 ms later.
  void StartAndTick() {
    program.Choose(MenuItem::mnuStart);
    program.Run(100);
  }
  fake::FakeWindow Plain(std::string title, Rect rect) {
    fake::FakeWindow w;
    w.title = std::move(title);
    w.rect = rect;
    return w;
  }

  test::Program program{test::Program::SettingsFile({100, 0, 0})};
  fake::FakePlatform& fake = program.fake;
};

TEST_F(PlayTickTest, StoppedTickDoesNothing) {
  program.Choose(MenuItem::mnuStart);
  program.Choose(MenuItem::mnuStart);
  const std::size_t writes = fake.toolkit.infoWrites.size();
  program.Run(1000);  // Timer1 stays enabled while stopped
  EXPECT_TRUE(fake.toolkit.TimerEnabled(Timer::Timer1));
  EXPECT_EQ(fake.desktop.findCalls, 0);
  EXPECT_EQ(fake.toolkit.infoWrites.size(), writes);
}

TEST_F(PlayTickTest, PersistentConditionsWriteTheirStatusOnce) {
  StartAndTick();
  EXPECT_EQ(program.Info(), "Game not found");
  program.Run(1000);
  EXPECT_EQ(fake.toolkit.infoWrites.size(), 2u);  // "Click Start to begin", then once "Game not found"
  EXPECT_GT(fake.desktop.findCalls, 10);          // every tick looks again

  test::GamePage page(fake.desktop, kPageOrigin);
  fake.desktop.Window(page.browser).minimized = true;  // minimised even with its render child
  program.Run(500);
  EXPECT_EQ(program.Info(), "Game minimized");
  EXPECT_EQ(fake.toolkit.infoWrites.size(), 3u);

  fake.desktop.Window(page.browser).minimized = false;
  fake.desktop.Window(page.render).className = "Something_Else";
  program.Run(500);
  EXPECT_EQ(program.Info(), "No child found");
  EXPECT_EQ(fake.toolkit.infoWrites.size(), 4u);
}

TEST_F(PlayTickTest, PrefersTheTitlesInOrder) {
  for (std::size_t wanted = 0; wanted < kGameWindowTitles.size(); ++wanted) {
    test::Program p(test::Program::SettingsFile({100, 0, 0}));
    std::vector<WindowHandle> windows(kGameWindowTitles.size());
    // Create them in reverse preference, so the most preferred is not simply the topmost.
    for (std::size_t i = kGameWindowTitles.size(); i-- > wanted;) {
      windows[i] = p.fake.desktop.Create(Plain(std::string(kGameWindowTitles[i]), {0, 0, 900, 700}));
    }
    p.Choose(MenuItem::mnuStart);
    p.Run(100);
    // The chosen browser has no render child: its handle shows in the search.
    EXPECT_EQ(p.Info(), "No child found");
    p.fake.desktop.Close(windows[wanted]);
    p.Run(100);
    EXPECT_EQ(p.Info(), wanted + 1 < windows.size() ? "No child found" : "Game not found") << wanted;
  }
}

TEST_F(PlayTickTest, ResizesTheBrowserByTheRenderAreasError) {
  test::GamePage page(fake.desktop, kPageOrigin);
  fake.desktop.Window(page.browser).rect = {100, 100, 1100, 800};  // 1000 x 700
  fake.desktop.Window(page.render).rect = {kPageOrigin.x, kPageOrigin.y, kPageOrigin.x + 849, kPageOrigin.y + 600};
  StartAndTick();
  EXPECT_EQ(program.Info(), "Resizing browser");
  ASSERT_EQ(fake.desktop.resizes.size(), 1u);
  EXPECT_EQ(fake.desktop.resizes[0].first, page.browser);
  EXPECT_EQ(fake.desktop.resizes[0].second, (Size{999, 700}));
  EXPECT_EQ(fake.desktop.Window(page.browser).rect, (Rect{100, 100, 1099, 800}));  // kept its place
  EXPECT_TRUE(fake.pointer.events.empty());                                        // no play pass, no start signal
  EXPECT_EQ(fake.toolkit.beeps, 0);
}

TEST_F(PlayTickTest, ResizeWaitsHalfASecondBeforeAndAfter) {
  test::GamePage page(fake.desktop, kPageOrigin);
  fake.desktop.Window(page.render).rect.right += 1;
  program.Choose(MenuItem::mnuStart);
  const std::int32_t firstTick = program.Now() + 100;
  std::vector<std::size_t> resizesSeen;
  for (std::int32_t at : {499, 501, 999}) {
    fake.toolkit.At(firstTick + at, [&] { resizesSeen.push_back(fake.desktop.resizes.size()); });
  }
  program.Run(100);  // the tick runs its two pauses inside this pump
  EXPECT_EQ(program.Now(), firstTick + 1000);
  EXPECT_EQ(resizesSeen, (std::vector<std::size_t>{0, 1, 1}));
}

TEST_F(PlayTickTest, CornerHiddenStillRecordsTheOrigin) {
  test::GamePage page(fake.desktop, kPageOrigin);
  const Point moved{320, 210};
  fake.desktop.MoveTo(page.browser, {moved.x - 8, moved.y - 80});
  fake.desktop.Create(Plain("Notepad", {moved.x + 790, moved.y + 590, moved.x + 900, moved.y + 700}));
  StartAndTick();
  EXPECT_EQ(program.Info(), "Corner hidden");
  EXPECT_EQ(program.form.PlayState().GameOriginX, moved.x);
  EXPECT_EQ(program.form.PlayState().GameOriginY, moved.y);
  EXPECT_TRUE(fake.pointer.events.empty());
  EXPECT_EQ(fake.toolkit.beeps, 0);
}

TEST_F(PlayTickTest, EachCornerIsTested) {
  for (const Point corner : kCornerTestPoints) {
    test::Program p(test::Program::SettingsFile({100, 0, 0}));
    test::GamePage page(p.fake.desktop, kPageOrigin);
    const Point at{kPageOrigin.x + corner.x, kPageOrigin.y + corner.y};
    p.fake.desktop.Create(Plain("cover", {at.x, at.y, at.x + 1, at.y + 1}));
    p.Choose(MenuItem::mnuStart);
    p.Run(100);
    EXPECT_EQ(p.Info(), "Corner hidden") << corner.x << "," << corner.y;
  }
}

TEST_F(PlayTickTest, StartSignalOncePerStart) {
  test::GamePage page(fake.desktop, kPageOrigin);
  fake.pointer.position = {5, 5};
  StartAndTick();
  ASSERT_FALSE(fake.pointer.events.empty());
  EXPECT_EQ(fake.pointer.events[0].action, fake::PointerAction::Move);
  EXPECT_EQ(fake.pointer.events[0].at, (Point{kPageOrigin.x + 82, kPageOrigin.y + 98}));
  EXPECT_EQ(fake.toolkit.beeps, 1);
  EXPECT_EQ(program.Info(), "No pause button");  // the play pass ran in the same tick
  program.Run(2000);
  EXPECT_EQ(fake.toolkit.beeps, 1);
  EXPECT_TRUE(fake.pointer.Clicks().empty());  // only moved, never clicked
  program.Choose(MenuItem::mnuStart);
  program.Choose(MenuItem::mnuStart);
  program.Run(100);
  EXPECT_EQ(fake.toolkit.beeps, 2);
}

TEST_F(PlayTickTest, NoSignalWhileTheGameIsNeverVisible) {
  test::GamePage page(fake.desktop, kPageOrigin);
  fake.desktop.Create(Plain("cover", {0, 0, 1920, 1080}));
  StartAndTick();
  program.Choose(MenuItem::mnuStart);
  EXPECT_EQ(fake.toolkit.beeps, 0);
  EXPECT_TRUE(fake.pointer.events.empty());
}

TEST_F(PlayTickTest, APlayPassNeverRunsInsideAnother) {
  // At Speed 0 a turn's pre-click pause spans many ticks of Timer1.
  test::Program slow(test::Program::SettingsFile({0, 0, 0}));
  test::GamePage page(slow.fake.desktop, kPageOrigin);
  page.Show(kScreenChecks[0]);
  slow.Choose(MenuItem::mnuStart);
  const std::int32_t firstTick = slow.Now() + 100;
  std::vector<int> copies;
  for (std::int32_t at : {150, 550, 1050}) {
    slow.fake.toolkit.At(firstTick + at, [&] { copies.push_back(slow.fake.desktop.copyCalls); });
  }
  slow.Run(100);  // returns when the first tick's turn has ended
  EXPECT_EQ(copies, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(slow.fake.pointer.Clicks().size(), 1u);
}

TEST_F(PlayTickTest, ATurnClicksOnlyWhereItsTickFoundTheGame) {
  test::Program slow(test::Program::SettingsFile({0, 0, 0}));  // pre-click pauses of 500 ms and more
  test::GamePage page(slow.fake.desktop, kPageOrigin);
  const ScreenCheck& okay = kScreenChecks[1];
  page.Show(okay);
  const Point moved{kPageOrigin.x + 40, kPageOrigin.y + 30};
  slow.Choose(MenuItem::mnuStart);
  slow.fake.toolkit.At(slow.Now() + 100 + 300, [&] {
    slow.fake.desktop.MoveTo(page.browser, {moved.x - 8, moved.y - 80});
  });
  slow.Run(100);  // the first tick's turn: the game moves during its pre-click pause
  EXPECT_EQ(slow.Info(), okay.status);
  EXPECT_TRUE(slow.fake.pointer.Clicks().empty());
  slow.Run(100);                   // the next tick finds the game where it now stands, and only records that
  slow.Run(kFreshPixelsMs - 100);  // nor do the ticks while it stands still play
  EXPECT_TRUE(slow.fake.pointer.Clicks().empty());
  slow.Run(100);  // the tick after plays
  const std::vector<Point> clicks = slow.fake.pointer.Clicks();
  ASSERT_EQ(clicks.size(), 1u);
  const Rect button{moved.x + okay.click.anchor.x, moved.y + okay.click.anchor.y,
                    moved.x + okay.click.anchor.x + okay.click.size.width,
                    moved.y + okay.click.anchor.y + okay.click.size.height};
  EXPECT_TRUE(button.Contains(clicks[0]));
}

}  // namespace
}  // namespace gw
