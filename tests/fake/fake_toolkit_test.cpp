/*
 * Checks the fake toolkit against a virtual clock. Timers fire on their periods across the clock's
 * 32-bit wrap. Menu items can be chosen only when they and the menus above them are reachable.
 * Pumping advances time just to the next posted event, and the scroll value is clamped and
 * reported once per change.
 */
#include <gtest/gtest.h>

#include "platform/fake/fake_toolkit.h"

namespace gw::fake {
namespace {

// Records each menu choice, and each timer with the clock time at which it fired.
struct Recorder : WindowEvents {
  explicit Recorder(FakeClock& c) : clock(c) {}
  void OnMenu(MenuItem item) override { menus.push_back(item); }
  void OnTimer(Timer timer) override { timers.emplace_back(timer, clock.Now()); }
  void OnScrollChange() override { ++scrolls; }
  void OnClose() override {}
  FakeClock& clock;
  std::vector<MenuItem> menus;
  std::vector<std::pair<Timer, std::int32_t>> timers;
  int scrolls = 0;
};

TEST(FakeToolkit, TimersFireOnTheirPeriodInVirtualTime) {
  FakeClock clock;
  // The start lies 256 ms before the counter wraps, so the 1000 ms run crosses it.
  clock.Set(0xFFFFFF00u);  // across the counter's wrap
  FakeToolkit toolkit(clock);
  Recorder events(clock);
  toolkit.SetEvents(&events);
  toolkit.SetTimerEnabled(Timer::Timer1, true);
  toolkit.SetTimerEnabled(Timer::Timer3, true);
  toolkit.RunFor(1000);
  int tick1 = 0, tick3 = 0;
  for (const auto& [timer, at] : events.timers) {
    (timer == Timer::Timer1 ? tick1 : tick3)++;
    // Unsigned subtraction from the start survives the wrap; every firing lies a multiple of 100
    // ms after it.
    EXPECT_EQ(static_cast<std::uint32_t>(at - static_cast<std::int32_t>(0xFFFFFF00u)) % 100u, 0u);
  }
  EXPECT_EQ(tick1, 10);
  EXPECT_EQ(tick3, 1);
  EXPECT_EQ(static_cast<std::uint32_t>(clock.Now()), 0xFFFFFF00u + 1000u);
  toolkit.SetTimerEnabled(Timer::Timer1, false);
  events.timers.clear();
  toolkit.RunFor(500);
  EXPECT_TRUE(events.timers.empty());
}

TEST(FakeToolkit, MenusAreChosenOnlyWhenReachable) {
  FakeClock clock;
  FakeToolkit toolkit(clock);
  Recorder events(clock);
  toolkit.SetEvents(&events);
  EXPECT_FALSE(toolkit.ChooseMenu(MenuItem::mnuSpeed));  // Options starts disabled
  EXPECT_FALSE(toolkit.ChooseMenu(MenuItem::mnuSave));   // Save starts hidden
  toolkit.SetMenuEnabled(MenuItem::mnuOptions, true);
  // Reported once, as the only successful choice.
  EXPECT_TRUE(toolkit.ChooseMenu(MenuItem::mnuSpeed));
  toolkit.SetMenuVisible(MenuItem::mnuGame, false);
  // Hiding Game makes Speed unreachable again although Options stays enabled.
  EXPECT_FALSE(toolkit.ChooseMenu(MenuItem::mnuSpeed));
  EXPECT_EQ(events.menus, (std::vector<MenuItem>{MenuItem::mnuSpeed}));
}

TEST(FakeToolkit, PumpWaitsForTheNextEventAtMost) {
  FakeClock clock;
  clock.Set(0);
  FakeToolkit toolkit(clock);
  Recorder events(clock);
  toolkit.SetEvents(&events);
  bool ran = false;
  toolkit.At(300, [&] { ran = true; });
  toolkit.PumpEvents(1000);  // sleeps until the posted event, not the whole second
  EXPECT_TRUE(ran);
  EXPECT_EQ(clock.Now(), 300);
  toolkit.PumpEvents(0);  // nothing pending: no time passes
  EXPECT_EQ(clock.Now(), 300);
  toolkit.SetScrollValue(150);  // clamped to the range, reported once
  toolkit.SetScrollValue(100);
  // Setting 100 after 150 reports no change, so the clamp of 150 must already have given 100.
  EXPECT_EQ(toolkit.ScrollValue(), 100);
  EXPECT_EQ(events.scrolls, 1);
}

}  // namespace
}  // namespace gw::fake
