#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/device_events.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_desktop.h"
#include "platform/platform.h"

namespace gw::fake {

enum class PointerAction { Move, Press, Release };

struct PointerEvent {
  PointerAction action;
  Point at;  // the pointer's position when it happened
  std::int32_t tick;
};

// The pointer: every move and button event is recorded with its tick, and a
// release delivers a click to the window under the pointer. A button goes
// where MoveCursor last put the pointer, moving it back there first if the
// user's hand took it away, as the Win32 pointer's absolute input does.
//
// Like a pointer under Wine and X11, or over remote desktop, it can report a
// program's moves late: `reportLag` gives each move of the program its delay,
// and the position read back and the device's reports follow the moves in
// order, each once its delay is up. Under Wine such a report comes as the
// device's own move, to exactly the point the program placed.
class FakePointer final : public PointerInput {
 public:
  FakePointer(FakeDesktop& desktop, FakeClock& clock) : desktop_(desktop), clock_(clock) {}

  std::optional<Point> CursorPosition() override;
  void MoveCursor(Point p) override;
  void PressLeftButton() override;
  void ReleaseLeftButton() override;
  // As a system keeps it: down after the last press, the user's or the
  // program's, until the next release, whoever makes it.
  bool IsButtonDown() override {
    Sync();
    return buttonDown_;
  }
  void WatchDevice(bool on) override;
  std::vector<DeviceMouseEvent> TakeDeviceEvents() override;

  // The points where the left button was released: the clicks made.
  std::vector<Point> Clicks() const;

  // The user's own hand, reported by the device at once: a move, and a
  // button pressed or released (which clicks nothing of the program's).
  void UserMovesTo(Point p);
  void UserPressesButton(bool down);

  // The pointer's real place. Set directly, it is the user's move, reported
  // at the next look; so is a change of `userHoldsButton`.
  Point position{960, 540};
  bool userHoldsButton = false;
  std::vector<PointerEvent> events;
  // How late each of the program's moves is reported; none: at once.
  std::function<std::int32_t()> reportLag;
  // The system cannot tell where the pointer is (a locked session).
  bool readable = true;
  // The system calls the device watcher; false: it dropped it, as Windows
  // drops a hook that was slow to answer, until it is set again.
  bool watcherCalled = true;
  int watcherInstalls = 0;
  // Called with the tick at which the system reported a move of the user's
  // or a button the user pressed or released: the earliest a program could
  // have known of it.
  std::function<void(std::int32_t)> onUserMouseReported;

 private:
  struct PendingReport {
    std::int32_t due;
    Point at;
    bool user;
  };
  void Report(Point at, std::int32_t lag, bool user);
  void BackToPlaced();
  void Sync();
  void UserButton(bool down);
  void Deliver(DeviceMouseEvent event);

  FakeDesktop& desktop_;
  FakeClock& clock_;
  bool buttonDown_ = false;
  bool watching_ = false;
  Point reported_ = position;
  Point known_ = position;       // `position` as last seen, to tell the user's direct moves
  std::optional<Point> placed_;  // where MoveCursor last put the pointer
  bool knownButton_ = false;
  std::deque<PendingReport> reports_;
  DeviceEventLog log_;
};

class FakeKeys final : public KeyInput {
 public:
  bool IsControlDown() override { return controlDown; }
  bool controlDown = false;
};

}  // namespace gw::fake
