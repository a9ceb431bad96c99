/*
 * Simulates the mouse pointer, whose moves may be reported late. Moves by the program and by the
 * user queue pending reports, each due at a tick of the fake clock. Most public methods call Sync
 * first. Sync turns direct changes to `position` and `userHoldsButton` into user reports, then
 * releases every report that is due. A released report updates the position read back and feeds
 * the device log while the watcher is installed and called. Injected button events tell the log to
 * expect an answer, so TakeDeviceEvents can detect an unanswered watcher and reinstall it.
 */
#include "platform/fake/fake_input.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ticks.h"

namespace gw::fake {

std::optional<Point> FakePointer::CursorPosition() {
  Sync();
  // Reports that are due have been applied even when no position is given.
  if (!readable) return std::nullopt;
  return reported_;
}

namespace {

// The system keeps the pointer on a monitor: a point beside every monitor
// goes to the nearest edge of the nearest one.
Point OnNearestMonitor(const std::vector<Monitor>& monitors, Point p) {
  std::optional<Point> best;
  std::int64_t bestDistance = 0;
  for (const Monitor& m : monitors) {
    if (m.area.Empty()) continue;
    // Right and bottom are exclusive, so the clamp stops at the last pixel. A point at (2000, 500)
    // with one 1920x1080 monitor goes to (1919, 500), at squared distance 81 * 81 = 6561.
    const Point on{std::clamp(p.x, m.area.left, m.area.right - 1), std::clamp(p.y, m.area.top, m.area.bottom - 1)};
    const std::int64_t dx = std::int64_t{on.x} - p.x;
    const std::int64_t dy = std::int64_t{on.y} - p.y;
    const std::int64_t distance = dx * dx + dy * dy;
    // On a tie the monitor earlier in the list is kept.
    if (!best || distance < bestDistance) {
      best = on;
      bestDistance = distance;
    }
  }
  // With no non-empty monitor, the pointer goes to (0, 0).
  return best.value_or(Point{0, 0});
}

}  // namespace

void FakePointer::MoveCursor(Point p) {
  Sync();
  position = OnNearestMonitor(desktop_.Monitors(), p);
  // `known_` moves too, so the next Sync does not mistake this move for the user's hand.
  known_ = position;
  placed_ = position;
  events.push_back({PointerAction::Move, position, clock_.Now()});
  Report(position, reportLag ? reportLag() : 0, false);
  Sync();
}

void FakePointer::BackToPlaced() {
  // Happens only after a MoveCursor, and only when the pointer has since left that point.
  if (placed_ && position != *placed_) MoveCursor(*placed_);
}

void FakePointer::PressLeftButton() {
  Sync();
  BackToPlaced();
  buttonDown_ = true;
  events.push_back({PointerAction::Press, position, clock_.Now()});
  // Each injected button event expects an answer. It counts as seen at once only while the watcher
  // is installed and called; otherwise it stays unanswered until WatcherSilent reports it.
  log_.InjectedSent(clock_.Now());
  if (watching_ && watcherCalled) log_.InjectedSeen();
}

void FakePointer::ReleaseLeftButton() {
  Sync();
  BackToPlaced();
  buttonDown_ = false;
  events.push_back({PointerAction::Release, position, clock_.Now()});
  log_.InjectedSent(clock_.Now());
  if (watching_ && watcherCalled) log_.InjectedSeen();
  // The click goes to the window under the pointer's real place, even while that move's report is
  // still pending.
  desktop_.ClickAt(position);
}

void FakePointer::WatchDevice(bool on) {
  Sync();  // what happened before is no report of the watcher's
  if (on && !watching_) {
    // Only turning the watcher on from off clears the log and counts an install; turning it on
    // again while on changes nothing.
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
    // The restart marker is the first event taken after the log is cleared.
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
  // No report may fall due before the one queued ahead of it. With a move due at 1500 queued, a
  // later move with no lag, due at 1200, waits until 1500.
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
  // Releases reports in queue order while each is due, and each one also becomes a device Move.
  while (!reports_.empty() && TicksUntil(clock_.Now(), reports_.front().due) >= 0) {
    reported_ = reports_.front().at;
    // A user report announces the tick it was due, not the current tick.
    if (reports_.front().user && onUserMouseReported) onUserMouseReported(reports_.front().due);
    reports_.pop_front();
    Deliver({reported_, DeviceMouseAction::Move});
  }
}

void FakePointer::UserButton(bool down) {
  buttonDown_ = down;
  Deliver({position, down ? DeviceMouseAction::Press : DeviceMouseAction::Release});
  if (onUserMouseReported) onUserMouseReported(clock_.Now());
}

void FakePointer::Deliver(DeviceMouseEvent event) {
  // Events that come while the watcher is off or not called are lost.
  if (watching_ && watcherCalled) log_.Add(event);
}

std::vector<Point> FakePointer::Clicks() const {
  std::vector<Point> clicks;
  for (const PointerEvent& e : events) {
    // Presses and moves are skipped; each release counts as one click.
    if (e.action == PointerAction::Release) clicks.push_back(e.at);
  }
  return clicks;
}

}  // namespace gw::fake
