/*
 * Drives the whole program through its test harness to check what Start, Stop, the Ctrl key and
 * quitting do to the menu, status line, colours, timers and settings file. Each test builds its
 * own Program over a fake platform, chooses menu items and pumps simulated time with Run, so each
 * result depends on the order of Choose and Run calls and on how many milliseconds each Run
 * covers.
 */
#include <gtest/gtest.h>

#include "settings/theme.h"
#include "tests/support/game_page.h"
#include "tests/support/program.h"

namespace gw {
namespace {

TEST(StartUp, LeavesTheProgramReady) {
  test::Program program;
  fake::FakeToolkit& ui = program.fake.toolkit;
  EXPECT_EQ(ui.MenuCaption(MenuItem::mnuSpeed), "Speed  95");
  EXPECT_EQ(ui.MenuCaption(MenuItem::mnuFrequency), "Frequency  0:00");
  EXPECT_EQ(ui.MenuCaption(MenuItem::mnuDuration), "Duration  0:00");
  EXPECT_EQ(program.Info(), "Click Start to begin");
  EXPECT_EQ(program.StartCaption(), "&Start");
  EXPECT_TRUE(ui.MenuEnabled(MenuItem::mnuStart));
  EXPECT_TRUE(ui.MenuEnabled(MenuItem::mnuOptions));
  EXPECT_FALSE(ui.MenuVisible(MenuItem::mnuSave));
  EXPECT_TRUE(ui.topmost);
  EXPECT_EQ(ui.background, kNormalColour);
  for (Timer t : {Timer::Timer1, Timer::Timer3, Timer::Timer4}) EXPECT_FALSE(ui.TimerEnabled(t));
  EXPECT_EQ(program.fake.files.files.at(program.SettingsPath()), "");  // created empty
  // Startup records exactly one seed for the random source.
  EXPECT_EQ(program.random.seeds.size(), 1u);
}

TEST(StartStop, ClockShowsTheTotalPlayTime) {
  test::Program program;
  program.Choose(MenuItem::mnuStart);
  // The caption becomes the play clock at once, showing zero before any time passes.
  EXPECT_EQ(program.StartCaption(), "0:00");
  EXPECT_FALSE(program.fake.toolkit.MenuEnabled(MenuItem::mnuOptions));
  EXPECT_EQ(program.Info(), "Click Start to begin");  // Start writes no status
  program.Run(1000);
  EXPECT_EQ(program.StartCaption(), "0:01");
  program.Run(60000);
  EXPECT_EQ(program.StartCaption(), "1:01");

  program.Choose(MenuItem::mnuStart);
  EXPECT_EQ(program.StartCaption(), "&Start");
  EXPECT_EQ(program.Info(), "Paused");
  EXPECT_TRUE(program.fake.toolkit.MenuEnabled(MenuItem::mnuOptions));
  EXPECT_TRUE(program.fake.toolkit.TimerEnabled(Timer::Timer1));
  EXPECT_FALSE(program.fake.toolkit.TimerEnabled(Timer::Timer3));
  EXPECT_FALSE(program.fake.toolkit.TimerEnabled(Timer::Timer4));
  program.Run(5000);

  program.Choose(MenuItem::mnuStart);
  EXPECT_EQ(program.StartCaption(), "1:01");  // goes on from the total
  // 3540000 ms is 59 minutes; added to the 1:01 already counted, that gives 1:00:01, so the five
  // seconds spent stopped were not counted.
  program.Run(3540000);
  EXPECT_EQ(program.StartCaption(), "1:00:01");
}

TEST(StartStop, CtrlStopsPlayWithinOnePoll) {
  test::Program program;
  program.Choose(MenuItem::mnuStart);
  const std::int32_t pressed = program.Now() + 1234;
  program.fake.toolkit.At(pressed, [&] { program.fake.keys.controlDown = true; });
  std::int32_t stoppedAt = 0;
  // Pumping one millisecond at a time finds the first moment the caption returns to "&Start"; the
  // 2000-step bound ends the loop if the key is never noticed, and the ASSERT_NE then fails.
  for (int i = 0; i < 2000 && stoppedAt == 0; ++i) {
    program.Run(1);
    if (program.StartCaption() == "&Start") stoppedAt = program.Now();
  }
  ASSERT_NE(stoppedAt, 0);
  // 50 ms is the most the key may go unnoticed after it goes down.
  EXPECT_LE(stoppedAt - pressed, 50);
  program.Run(2000);  // holding the key does not start play again
  EXPECT_EQ(program.StartCaption(), "&Start");
}

TEST(StartStop, CtrlHeldWhileChoosingStartStopsAtTheFirstPoll) {
  test::Program program;
  program.fake.keys.controlDown = true;
  program.Run(500);  // while stopped the key does nothing
  program.Choose(MenuItem::mnuStart);
  // 50 ms covers the first poll after Start, so a key already held stops play at once.
  program.Run(50);
  EXPECT_EQ(program.StartCaption(), "&Start");
}

TEST(StartStop, StopDuringASnoozeRestoresTheLookAndReschedules) {
  test::Program program(test::Program::SettingsFile({100, 1, 100}));  // snooze after about a second
  program.Choose(MenuItem::mnuStart);
  // The ASSERT needs the snooze to have begun within these 3 s and still be running when Stop is
  // chosen.
  program.Run(3000);
  ASSERT_EQ(program.fake.toolkit.background, kSnoozeColour);
  program.Choose(MenuItem::mnuStart);
  EXPECT_EQ(program.fake.toolkit.background, kNormalColour);
  EXPECT_EQ(program.fake.toolkit.textColour, Rgb(0, 0, 0));
  EXPECT_EQ(program.Info(), "Paused");
  program.Choose(MenuItem::mnuStart);
  program.Run(100);
  EXPECT_TRUE(program.form.PlayState().SnoozeStartTick);  // a new snooze, not the old one resumed
  EXPECT_FALSE(program.form.PlayState().SnoozeEndTick);
  // No game page exists here, so the first tick after restarting cannot find the game.
  EXPECT_EQ(program.Info(), "Game not found");
}

TEST(Shutdown, QuitWhilePlayingEndsAtOnceWithoutSaving) {
  // Speed 0 makes a turn's pre-click pause long, so the close at 300 ms lands inside it.
  test::Program program(test::Program::SettingsFile({0, 0, 0}));
  test::GamePage page(program.fake.desktop, {100, 100});
  page.Show(kScreenChecks[0]);
  program.Choose(MenuItem::mnuStart);
  // Quit from the close box in the middle of a turn's pre-click pause.
  program.fake.toolkit.At(program.Now() + 300, [&] { program.fake.toolkit.UserClose(); });
  // Quitting ends the program by throwing out of the pump rather than by returning.
  EXPECT_THROW(program.Run(5000), fake::ProgramEnded);
  EXPECT_TRUE(program.fake.toolkit.ended);
  EXPECT_TRUE(program.fake.pointer.Clicks().empty());
  EXPECT_EQ(program.fake.files.replaceCalls, 0);
}

}  // namespace
}  // namespace gw
