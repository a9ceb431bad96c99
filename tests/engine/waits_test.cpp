/*
 * Drives Pause, WaitFully, ClickAt and ShowStatusOnce against a fake platform: its clock gives the
 * time, its toolkit counts pumps and runs callbacks scheduled with At, and its pointer records
 * each move, press and release with its tick. The tests show Pause ending at the first pump after
 * play stops, WaitFully lasting its time whatever the play state, and ClickAt moving, pressing,
 * releasing and putting the pointer back before its settle wait. ClickAt does nothing while play
 * is stopped or the pointer cannot be read.
 */
#include <gtest/gtest.h>

#include "engine/waits.h"
#include "platform/fake/fake_platform.h"

namespace gw {
namespace {

class WaitsTest : public testing::Test {
 protected:
  // Play runs by default; tests that need it stopped set that themselves.
  void SetUp() override { fake.SetRunning(true); }
  std::int32_t Now() { return fake.clock.Now(); }

  fake::FakePlatform fake;
  // The platform interface ClickAt takes, backed by the same fake as the toolkit and clock used
  // directly.
  Platform api = fake.Api();
  // Keeps the program's own pointer places for ClickAt, so it can tell them from where the user
  // left the pointer.
  UserMouse mouse;
};

TEST_F(WaitsTest, WaitsOfZeroOrLessPumpOnce) {
  // Both waits share one signature, so one loop checks each with 0 and -5.
  for (auto* wait : {&Pause, &WaitFully}) {
    for (std::int32_t ms : {0, -5}) {
      const int pumps = fake.toolkit.pumps;
      const std::int32_t start = Now();
      wait(fake.toolkit, fake.clock, ms);
      // A non-positive wait still handles pending events exactly once and lets no time pass.
      EXPECT_EQ(fake.toolkit.pumps - pumps, 1);
      EXPECT_EQ(Now(), start);
    }
  }
}

TEST_F(WaitsTest, PauseLastsExactlyItsTime) {
  const std::int32_t start = Now();
  Pause(fake.toolkit, fake.clock, 3000);
  EXPECT_EQ(Now() - start, 3000);
}

TEST_F(WaitsTest, PauseEndsAtTheFirstPumpAfterStop) {
  const std::int32_t start = Now();
  // Play stops at tick 700, so the 3000 ms pause returns at that pump instead of running on.
  fake.toolkit.At(start + 700, [&] { fake.SetRunning(false); });
  Pause(fake.toolkit, fake.clock, 3000);
  EXPECT_EQ(Now() - start, 700);
}

TEST_F(WaitsTest, PauseWhileStoppedIsOneRoundOfPendingEvents) {
  fake.SetRunning(false);
  const std::int32_t start = Now();
  // Already stopped: one pump handles what is pending, and the pause returns at once.
  Pause(fake.toolkit, fake.clock, 1000);
  EXPECT_EQ(fake.toolkit.pumps, 1);
  EXPECT_EQ(Now(), start);
}

// Whatever play does meanwhile, a full wait lasts its time and keeps
// handling events.
TEST_F(WaitsTest, FullWaitLastsItsTimeWhateverThePlayState) {
  struct Case {
    bool runningAtStart;
    bool toggledMidway;
  };
  // All four pairs of play state at the start and a toggle at 400 ms.
  for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}, Case{false, true}}) {
    fake.SetRunning(c.runningAtStart);
    const std::int32_t start = Now();
    std::int32_t handledAt = 0;
    fake.toolkit.At(start + 400, [&] {
      handledAt = Now() - start;
      if (c.toggledMidway) fake.SetRunning(!c.runningAtStart);
    });
    WaitFully(fake.toolkit, fake.clock, 1000);
    EXPECT_EQ(Now() - start, 1000) << c.runningAtStart << c.toggledMidway;
    // The callback ran at its own tick, so events are handled throughout the full wait rather than
    // only at its end.
    EXPECT_EQ(handledAt, 400) << c.runningAtStart << c.toggledMidway;
  }
}

TEST_F(WaitsTest, WaitsEndOnTimeAcrossTheCounterBoundaries) {
  // Starts just below the signed and the unsigned wrap of the tick counter; the elapsed time is
  // taken in unsigned arithmetic, so 1000 must hold across each wrap.
  for (std::uint32_t start : {0x7FFFFF00u, 0xFFFFFF00u}) {
    fake.clock.Set(start);
    Pause(fake.toolkit, fake.clock, 1000);
    EXPECT_EQ(static_cast<std::uint32_t>(Now()) - start, 1000u);
  }
}

TEST_F(WaitsTest, ClickPutsThePointerBackBeforeTheSettleWait) {
  fake.pointer.position = {5, 6};
  const std::int32_t start = Now();
  ClickAt(api, mouse, {300, 400}, 500);
  using fake::PointerAction;
  const std::vector<fake::PointerEvent>& e = fake.pointer.events;
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].action, PointerAction::Move);
  EXPECT_EQ(e[0].at, (Point{300, 400}));
  EXPECT_EQ(e[1].action, PointerAction::Press);
  EXPECT_EQ(e[2].action, PointerAction::Release);
  EXPECT_EQ(e[2].at, (Point{300, 400}));
  EXPECT_EQ(e[3].action, PointerAction::Move);
  EXPECT_EQ(e[3].at, (Point{5, 6}));
  // All four pointer events share the start tick: the pointer is back before any of the 500 ms
  // settle wait passes.
  for (const fake::PointerEvent& event : e) EXPECT_EQ(event.tick, start);  // all before the wait
  EXPECT_EQ(Now() - start, 500);
}

// The system still reports the last click's point when the next click reads
// the pointer: the pointer goes back where the user left it, not there.
TEST_F(WaitsTest, ClickGivesThePointerBackWhereTheUserLeftItWhateverIsReportedLate) {
  const Point userAt{5, 6};
  fake.pointer.position = userAt;
  mouse.Look(fake.pointer, Now());
  int move = 0;
  // Odd moves are reported 400 ms late and even ones 1200 ms late, so when the second click reads
  // the pointer, the system still shows the first click's point.
  fake.pointer.reportLag = [&move] { return ++move % 2 == 1 ? 400 : 1200; };
  ClickAt(api, mouse, {300, 400}, 500);
  ASSERT_EQ(fake.pointer.CursorPosition(), (Point{300, 400}));  // reported late
  // This click must put the pointer back at (5, 6), which the mouse saw before, not at the stale
  // (300, 400) the system reports.
  ClickAt(api, mouse, {340, 400}, 500);
  fake.clock.Advance(2000);
  EXPECT_EQ(fake.pointer.CursorPosition(), userAt);
  EXPECT_EQ(fake.pointer.position, userAt);
}

TEST_F(WaitsTest, ClickSettlesAtLeastOnePump) {
  for (std::int32_t settle : {0, -10}) {
    const int pumps = fake.toolkit.pumps;
    // A settle of 0 or less still pumps exactly once.
    ClickAt(api, mouse, {1, 1}, settle);
    EXPECT_EQ(fake.toolkit.pumps - pumps, 1);
  }
}

TEST_F(WaitsTest, ClickWhileStoppedDoesNothing) {
  fake.SetRunning(false);
  const std::int32_t start = Now();
  ClickAt(api, mouse, {300, 400}, 500);
  EXPECT_TRUE(fake.pointer.events.empty());
  // While stopped, ClickAt touches neither the pointer nor the toolkit and lets no time pass.
  EXPECT_EQ(fake.toolkit.pumps, 0);
  EXPECT_EQ(Now(), start);
}

// On the secure desktop or in a locked session the pointer cannot be read:
// there is no place to give it back to, so there is no click either.
TEST_F(WaitsTest, NoClickWhenThePointerCannotBeRead) {
  fake.pointer.readable = false;
  ClickAt(api, mouse, {300, 400}, 500);
  EXPECT_TRUE(fake.pointer.events.empty());
}

TEST_F(WaitsTest, StopDuringSettleEndsTheClick) {
  const std::int32_t start = Now();
  fake.toolkit.At(start + 120, [&] { fake.SetRunning(false); });
  // Play stops 120 ms into the 1000 ms settle: the click has already happened, and the wait ends
  // there.
  ClickAt(api, mouse, {300, 400}, 1000);
  EXPECT_EQ(Now() - start, 120);
  EXPECT_EQ(fake.pointer.Clicks().size(), 1u);
}

TEST_F(WaitsTest, StatusOnceWritesOnlyAChange) {
  ShowStatusOnce(fake.toolkit, "Game not found");
  // The repeat writes nothing; only the first text and the change to a new one are written.
  ShowStatusOnce(fake.toolkit, "Game not found");
  ShowStatusOnce(fake.toolkit, "Corner hidden");
  ASSERT_EQ(fake.toolkit.infoWrites.size(), 2u);
  EXPECT_EQ(fake.toolkit.infoWrites[1].text, "Corner hidden");
}

}  // namespace
}  // namespace gw
