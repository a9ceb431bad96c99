#include "platform/fake/fake_input.h"

#include <algorithm>

#include "platform/ticks.h"

namespace gw::fake {

std::optional<Point> FakePointer::CursorPosition() {
  Sync();
  if (!readable) return std::nullopt;
  return reported_;
}

// The system keeps the pointer on the screen.
void FakePointer::MoveCursor(Point p) {
  Sync();
  const Size screen = desktop_.ScreenSize();
  position = {std::clamp(p.x, 0, std::max(screen.width - 1, 0)), std::clamp(p.y, 0, std::max(screen.height - 1, 0))};
  known_ = position;
  events.push_back({PointerAction::Move, position, clock_.Now()});
  Report(position, reportLag ? reportLag() : 0, false);
  Sync();
}

void FakePointer::PressLeftButton() {
  Sync();
  buttonDown_ = true;
  events.push_back({PointerAction::Press, position, clock_.Now()});
  log_.InjectedSent(clock_.Now());
  if (watching_ && watcherCalled) log_.InjectedSeen();
}

void FakePointer::ReleaseLeftButton() {
  Sync();
  buttonDown_ = false;
  events.push_back({PointerAction::Release, position, clock_.Now()});
  log_.InjectedSent(clock_.Now());
  if (watching_ && watcherCalled) log_.InjectedSeen();
  desktop_.ClickAt(position);
}

void FakePointer::WatchDevice(bool on) {
  Sync();  // what happened before is no report of the watcher's
  if (on && !watching_) {
    log_.Clear();
    ++watcherInstalls;
  }
  watching_ = on;
}

std::vector<DeviceMouseEvent> FakePointer::TakeDeviceEvents() {
  Sync();
  // The program's own clicks went unreported: the system dropped the
  // watcher, which is then put back as the Win32 layer does.
  if (watching_ && log_.WatcherSilent(clock_.Now())) {
    log_.Clear();
    log_.Add({{}, DeviceMouseAction::WatchRestarted});
    watcherCalled = true;
    ++watcherInstalls;
  }
  return log_.Take();
}

void FakePointer::UserMovesTo(Point p) {
  Sync();
  position = p;
  known_ = p;
  Report(p, 0, true);
  Sync();
}

void FakePointer::UserPressesButton(bool down) {
  Sync();
  userHoldsButton = down;
  knownButton_ = down;
  UserButton(down);
}

void FakePointer::Report(Point at, std::int32_t lag, bool user) {
  // Reports keep the order of the moves: none overtakes an earlier one.
  std::int32_t due = TickAfter(clock_.Now(), std::max(lag, 0));
  if (!reports_.empty() && TicksUntil(reports_.back().due, due) > 0) due = reports_.back().due;
  reports_.push_back({due, at, user});
}

void FakePointer::Sync() {
  if (position != known_) {  // the user's hand, set directly
    known_ = position;
    Report(position, 0, true);
  }
  if (userHoldsButton != knownButton_) {
    knownButton_ = userHoldsButton;
    UserButton(userHoldsButton);
  }
  while (!reports_.empty() && TicksUntil(clock_.Now(), reports_.front().due) >= 0) {
    reported_ = reports_.front().at;
    if (reports_.front().user && onUserMoveReported) onUserMoveReported(reports_.front().due);
    reports_.pop_front();
    Deliver({reported_, DeviceMouseAction::Move});
  }
}

void FakePointer::UserButton(bool down) {
  buttonDown_ = down;
  Deliver({position, down ? DeviceMouseAction::Press : DeviceMouseAction::Release});
}

void FakePointer::Deliver(DeviceMouseEvent event) {
  if (watching_ && watcherCalled) log_.Add(event);
}

std::vector<Point> FakePointer::Clicks() const {
  std::vector<Point> clicks;
  for (const PointerEvent& e : events) {
    if (e.action == PointerAction::Release) clicks.push_back(e.at);
  }
  return clicks;
}

}  // namespace gw::fake
