#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <vector>

#include "driver/snooze.h"
#include "engine/arithmetic.h"
#include "engine/screen_checks.h"
#include "platform/fake/fake_platform.h"
#include "platform/main_window_design.h"
#include "platform/status_texts.h"
#include "settings/format_duration.h"
#include "settings/theme.h"
#include "tests/support/game_page.h"
#include "tests/support/program.h"
#include "tests/support/scripted_random.h"

namespace gw {
namespace {

constexpr std::int16_t kLevel27 = 27;  // 60 seconds
constexpr std::int16_t kLevel10 = 10;  // 13 seconds

class SnoozeTest : public testing::Test {
 protected:
  bool Advance(std::int16_t frequency = kLevel27, std::int16_t duration = kLevel10) {
    return AdvanceSnooze(state, api, random, frequency, duration);
  }
  void At(std::int32_t tick) { fake.clock.Set(static_cast<std::uint32_t>(tick)); }
  std::string Info() { return fake.toolkit.LabelText(Label::lblInfo); }

  fake::FakePlatform fake;
  Platform api = fake.Api();
  test::ScriptedRandom random{0.5f};
  DriverState state;
};

TEST_F(SnoozeTest, JitterLiesBetweenHalfAndOneAndAHalfTimesTheMean) {
  test::ScriptedRandom r;
  r.Queue({0.0f, 0.5f, 0.99999994f});
  EXPECT_EQ(Jitter(60, 1000, r), 1000 + 30000);
  EXPECT_EQ(Jitter(60, 1000, r), 1000 + 60000);
  EXPECT_EQ(Jitter(60, 1000, r), 1000 + 90000);  // single precision rounds up to 3S/2
  r.Queue({0.25f});
  EXPECT_EQ(Jitter(0, 7, r), 7);
  r.Queue({0.5f});
  EXPECT_EQ(Jitter(60, std::numeric_limits<std::int32_t>::max() - 100, r),
            std::numeric_limits<std::int32_t>::min() + 60000 - 101);  // wraps like the counter
}

TEST_F(SnoozeTest, OffWhenEitherLevelIsZero) {
  for (const auto& [f, d] : {std::pair<std::int16_t, std::int16_t>{0, 10}, {27, 0}, {0, 0}}) {
    EXPECT_TRUE(Advance(f, d));
    EXPECT_FALSE(state.SnoozeStartTick);
    EXPECT_FALSE(state.SnoozeEndTick);
  }
  EXPECT_EQ(random.draws, 0);
  EXPECT_TRUE(fake.toolkit.infoWrites.empty());
}

TEST_F(SnoozeTest, WalksThroughEveryStateAndTransition) {
  At(10000);
  EXPECT_TRUE(Advance());  // unscheduled: schedules and plays in the same tick
  ASSERT_TRUE(state.SnoozeStartTick);
  EXPECT_EQ(*state.SnoozeStartTick, 10000 + 60000);

  At(70000);  // equal to the deadline: not yet passed
  EXPECT_TRUE(Advance());
  EXPECT_TRUE(fake.toolkit.infoWrites.empty());

  At(70001);  // the snooze begins
  EXPECT_FALSE(Advance());
  EXPECT_EQ(Info(), "Snoozy");
  EXPECT_EQ(fake.toolkit.background, kSnoozeColour);
  EXPECT_EQ(fake.toolkit.textColour, Rgb(255, 255, 255));
  EXPECT_FALSE(state.SnoozeStartTick);
  ASSERT_TRUE(state.SnoozeEndTick);
  EXPECT_EQ(*state.SnoozeEndTick, 70001 + 13000);  // 0.5 x 13 + 6.5 seconds

  At(83001);  // equal to the end: the countdown shows
  EXPECT_FALSE(Advance());
  EXPECT_EQ(Info(), "0:00");

  At(83002);  // the snooze ends
  EXPECT_FALSE(Advance());
  EXPECT_EQ(Info(), "");
  EXPECT_EQ(fake.toolkit.background, kNormalColour);
  EXPECT_EQ(fake.toolkit.textColour, Rgb(0, 0, 0));
  EXPECT_FALSE(state.SnoozeEndTick);
  EXPECT_FALSE(state.SnoozeStartTick);

  EXPECT_TRUE(Advance());  // the next tick schedules the following snooze and plays
  EXPECT_TRUE(state.SnoozeStartTick);
}

TEST_F(SnoozeTest, CountdownRoundsHalvesToEven) {
  const std::pair<std::int32_t, const char*> cases[] = {{2500, "0:02"}, {3500, "0:04"},  {400, "0:00"},
                                                        {600, "0:01"},  {61499, "1:01"}, {3599500, "1:00:00"}};
  for (const auto& [left, text] : cases) {
    At(5000);
    state.SnoozeEndTick = 5000 + left;
    EXPECT_FALSE(Advance());
    EXPECT_EQ(Info(), text) << left;
  }
}

TEST_F(SnoozeTest, AnyTickValueIsADeadline) {
  // A deadline of exactly 0, and deadlines across both counter boundaries.
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {0, -5},
      {std::numeric_limits<std::int32_t>::min() + 5, std::numeric_limits<std::int32_t>::max() - 5},
      {5, -3},
  };
  for (const auto& [deadline, before] : cases) {
    state = {};
    state.SnoozeStartTick = deadline;
    At(before);
    EXPECT_TRUE(Advance()) << deadline;
    At(deadline);
    EXPECT_TRUE(Advance()) << deadline;
    At(deadline + 1);
    EXPECT_FALSE(Advance()) << deadline;
    EXPECT_TRUE(state.SnoozeEndTick);
  }
}

// A snooze leaves the game alone: no tick looks for it, so the browser is
// neither measured nor resized (the user may be using it), the screen is not
// copied, and the countdown is the status at every tick. The tick after it
// finds the game again and plays.
TEST(SnoozeTick, NeitherLooksForTheGameNorTouchesIt) {
  const auto tickMs = static_cast<std::int32_t>(kTimers[static_cast<std::size_t>(Timer::Timer1)].intervalMs);
  test::Program program(test::Program::SettingsFile({100, 5, 10}));  // snooze 5 s after Start, for 13 s
  fake::FakeDesktop& desktop = program.fake.desktop;
  test::GamePage page(desktop, {300, 200});
  page.Show(kScreenChecks[0]);  // a dialogue, so every turn clicks
  // As a browser does, the page keeps its margins to the window's edges.
  const fake::FakeWindow& browser = desktop.Window(page.browser);
  const Point margin{browser.rect.right - desktop.Window(page.render).rect.right,
                     browser.rect.bottom - desktop.Window(page.render).rect.bottom};
  desktop.Window(page.browser).onResize = [&](WindowHandle, Size) {
    desktop.Window(page.render).rect.right = browser.rect.right - margin.x;
    desktop.Window(page.render).rect.bottom = browser.rect.bottom - margin.y;
  };
  program.Choose(MenuItem::mnuStart);
  for (int tick = 0; tick < 100 && !program.Snoozing(); ++tick) program.Run(tickMs);
  ASSERT_TRUE(program.Snoozing());
  EXPECT_FALSE(program.fake.pointer.Clicks().empty());  // played before it
  const std::size_t snoozeBegan = program.fake.toolkit.infoWrites.size() - 1;
  ASSERT_EQ(program.fake.toolkit.infoWrites[snoozeBegan].text, kSnoozyStatus);
  const std::int32_t end = *program.form.PlayState().SnoozeEndTick;
  const int finds = desktop.findCalls;
  const int copies = desktop.copyCalls;
  const std::size_t pointerEvents = program.fake.pointer.events.size();

  // The user widens the browser by a pixel as the snooze begins.
  desktop.Window(page.browser).rect.right += 1;
  desktop.Window(page.render).rect.right += 1;
  for (int tick = 0; tick < 1000 && program.Snoozing(); ++tick) program.Run(tickMs);
  ASSERT_FALSE(program.Snoozing());
  EXPECT_EQ(desktop.findCalls, finds);
  EXPECT_EQ(desktop.copyCalls, copies);
  EXPECT_TRUE(desktop.resizes.empty());
  EXPECT_EQ(program.fake.pointer.events.size(), pointerEvents);

  // "Snoozy", then the time left at every tick, then the snooze's end.
  const std::vector<fake::FakeToolkit::LabelWrite> writes(program.fake.toolkit.infoWrites.begin() + snoozeBegan,
                                                          program.fake.toolkit.infoWrites.end());
  ASSERT_GE(writes.size(), 3u);
  EXPECT_EQ(writes.back().text, "");
  EXPECT_GT(writes.back().tick, end);
  for (std::size_t i = 1; i < writes.size(); ++i) {
    EXPECT_EQ(writes[i].tick - writes[i - 1].tick, tickMs) << i;
    if (i + 1 == writes.size()) break;
    const auto left = static_cast<std::int32_t>(RoundHalfEven((end - writes[i].tick) / 1000.0));
    EXPECT_EQ(writes[i].text, FormatDuration(left)) << "at " << writes[i].tick - end << " ms from the end";
  }

  // Play resumes: the browser is put back to size and the dialogue clicked.
  const std::size_t clicks = program.fake.pointer.Clicks().size();
  program.Run(3000);
  EXPECT_GT(desktop.findCalls, finds);
  EXPECT_EQ(desktop.resizes.size(), 1u);
  EXPECT_GT(program.fake.pointer.Clicks().size(), clicks);
  EXPECT_FALSE(program.Snoozing());
}

}  // namespace
}  // namespace gw
