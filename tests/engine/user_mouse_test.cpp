// The user's hand told from the program's own pointer moves, whatever the
// system reports late or as the device's.
#include "engine/user_mouse.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/fake/fake_platform.h"

namespace gw {
namespace {

class UserMouseTest : public testing::Test {
 protected:
  void SetUp() override {
    fake.pointer.WatchDevice(true);
    mouse.Look(fake.pointer, Now());
  }
  std::int32_t Now() { return fake.clock.Now(); }
  // The program's click: there and back, as ClickAt makes it.
  void ProgramClicks(Point at) {
    const Point kept = fake.pointer.position;
    fake.pointer.MoveCursor(at);
    fake.pointer.PressLeftButton();
    fake.pointer.ReleaseLeftButton();
    fake.pointer.MoveCursor(kept);
    mouse.PlacedByProgram(at, Now());
    mouse.PlacedByProgram(kept, Now());
  }
  // Looks every `stepMs` for `ms`; true when any look found the mouse in use.
  bool InUseWithin(std::int32_t ms, std::int32_t stepMs = 10) {
    bool used = false;
    for (std::int32_t t = 0; t < ms; t += stepMs) {
      fake.clock.Advance(stepMs);
      mouse.Look(fake.pointer, Now());
      used = used || mouse.InUse(fake.pointer, Now());
    }
    return used;
  }

  fake::FakePlatform fake;
  UserMouse mouse;
};

// How late the system reports each of the program's moves: the click's
// point and the place given back both come after the program moved on.
TEST_F(UserMouseTest, TheProgramsOwnMovesReportedLateAreNeverTheUsers) {
  // The longest: the game's process under Wine on a busy machine.
  for (const std::int32_t lag : {0, 5, 20, 60, 100, 400, 1500, 2900}) {
    SCOPED_TRACE(lag);
    int move = 0;
    fake.pointer.reportLag = [&move, lag] { return ++move % 2 == 1 ? lag / 2 : lag; };
    ProgramClicks({300, 300});
    EXPECT_FALSE(InUseWithin(lag + kMouseStillMs));
    ProgramClicks({400, 320});
    EXPECT_FALSE(InUseWithin(lag + kMouseStillMs));
  }
}

struct UserHand {
  const char* what;
  std::function<void(fake::FakePointer&)> hand;
};

// Each the user's doing, during the reports of a click made late; seen at
// the next look and holding play for a second.
const UserHand kHands[] = {
    {"moves the pointer",
     [](fake::FakePointer& p) {
       p.UserMovesTo({10, 700});
     }},
    {"moves it away and back between two looks",
     [](fake::FakePointer& p) {
       const Point at = p.position;
       p.UserMovesTo({at.x + 3, at.y});
       p.UserMovesTo(at);
     }},
    {"clicks a button in place",
     [](fake::FakePointer& p) {
       p.UserPressesButton(true);
       p.UserPressesButton(false);
     }},
    {"moves it, seen only by its position",
     [](fake::FakePointer& p) {
       p.position = {11, 12};
     }},
};

TEST_F(UserMouseTest, TheUsersHandIsSeenWhileTheProgramsMovesAreReportedLate) {
  for (const UserHand& c : kHands) {
    SCOPED_TRACE(c.what);
    fake.pointer.reportLag = [] { return 60; };
    ProgramClicks({300, 300});
    fake.clock.Advance(20);
    c.hand(fake.pointer);
    // Reported after the program's own moves, which came first.
    EXPECT_TRUE(InUseWithin(60));
    EXPECT_TRUE(InUseWithin(kMouseStillMs - 100, 100));
    fake.clock.Advance(100);
    mouse.Look(fake.pointer, Now());
    EXPECT_FALSE(mouse.InUse(fake.pointer, Now()));
  }
}

// The secure desktop or a locked session: no reading is no move, and the
// pointer found where it was afterwards is no move either.
TEST_F(UserMouseTest, APointerThatCannotBeReadIsNoMove) {
  fake.pointer.readable = false;
  EXPECT_FALSE(InUseWithin(500));
  fake.pointer.readable = true;
  EXPECT_FALSE(InUseWithin(500));
}

// A place of the program's stays its own for a while only: the pointer
// found there much later was brought back by the user.
TEST_F(UserMouseTest, TheProgramsPlacesAreItsOwnForAWhileOnly) {
  const Point userAt = fake.pointer.position;
  ProgramClicks({300, 300});
  EXPECT_FALSE(InUseWithin(kOwnPlaceMs));
  fake.pointer.position = {300, 300};
  EXPECT_TRUE(InUseWithin(10));
  EXPECT_NE(userAt, (Point{300, 300}));
}

// The watcher that the system dropped is put back once the program's own
// clicks go unreported; the user's position is still read meanwhile.
TEST_F(UserMouseTest, ADroppedWatcherIsPutBackAndThePositionStillCounts) {
  fake.pointer.watcherCalled = false;
  ProgramClicks({300, 300});
  fake.pointer.position = {20, 20};
  EXPECT_TRUE(InUseWithin(10));
  EXPECT_EQ(fake.pointer.watcherInstalls, 1);
  fake.clock.Advance(2000);
  mouse.Look(fake.pointer, Now());
  EXPECT_EQ(fake.pointer.watcherInstalls, 2);
  EXPECT_TRUE(fake.pointer.watcherCalled);
  fake.clock.Advance(kMouseStillMs);
  fake.pointer.UserPressesButton(true);
  fake.pointer.UserPressesButton(false);
  EXPECT_TRUE(InUseWithin(10));
}

// The user presses a button just as the program clicks: the program's release
// ends the system's state of the button under the user's finger. The hold
// still counts, from the device's reports, until the user lets go.
TEST_F(UserMouseTest, AHoldThatTheProgramsReleaseHidFromTheSystemStillHolds) {
  fake.pointer.MoveCursor({300, 300});
  fake.pointer.PressLeftButton();
  fake.pointer.UserPressesButton(true);
  fake.pointer.ReleaseLeftButton();
  ASSERT_FALSE(fake.pointer.IsButtonDown());
  EXPECT_TRUE(InUseWithin(10));
  fake.clock.Advance(10 * kMouseStillMs);
  EXPECT_TRUE(InUseWithin(10));
  fake.pointer.UserPressesButton(false);
  EXPECT_TRUE(InUseWithin(10));
  EXPECT_TRUE(InUseWithin(kMouseStillMs - 100, 100));
  fake.clock.Advance(100);
  mouse.Look(fake.pointer, Now());
  EXPECT_FALSE(mouse.InUse(fake.pointer, Now()));
}

// A watcher put back keeps the user's hold: under Wine the system stops
// reporting the program's own clicks while the user holds a button, so the
// watcher seems dropped just then. A release that went unheard is made good
// by the user's next one.
TEST_F(UserMouseTest, AHoldOutlastsTheWatcherPutBackUntilTheDeviceReleases) {
  fake.pointer.MoveCursor({300, 300});
  fake.pointer.PressLeftButton();
  fake.pointer.UserPressesButton(true);
  fake.pointer.ReleaseLeftButton();
  EXPECT_TRUE(InUseWithin(10));
  fake.pointer.watcherCalled = false;  // the system stops calling it
  ProgramClicks({300, 320});
  fake.clock.Advance(2000);
  mouse.Look(fake.pointer, Now());
  ASSERT_EQ(fake.pointer.watcherInstalls, 2);
  EXPECT_TRUE(InUseWithin(3 * kMouseStillMs, 100));

  // The release itself goes unheard; the next click of the user's ends the hold.
  fake.pointer.watcherCalled = false;
  fake.pointer.UserPressesButton(false);
  fake.pointer.watcherCalled = true;
  EXPECT_TRUE(InUseWithin(3 * kMouseStillMs, 100));
  fake.pointer.UserPressesButton(true);
  fake.pointer.UserPressesButton(false);
  EXPECT_TRUE(InUseWithin(10));
  EXPECT_TRUE(InUseWithin(kMouseStillMs - 100, 100));
  fake.clock.Advance(100);
  mouse.Look(fake.pointer, Now());
  EXPECT_FALSE(mouse.InUse(fake.pointer, Now()));
}

}  // namespace
}  // namespace gw
