#include "platform/fake/fake_input.h"

namespace gw::fake {

void FakePointer::MoveCursor(Point p) {
  position = p;
  events.push_back({PointerAction::Move, p, clock_.Now()});
}

void FakePointer::PressLeftButton() { events.push_back({PointerAction::Press, position, clock_.Now()}); }

void FakePointer::ReleaseLeftButton() {
  events.push_back({PointerAction::Release, position, clock_.Now()});
  desktop_.ClickAt(position);
}

std::vector<Point> FakePointer::Clicks() const {
  std::vector<Point> clicks;
  for (const PointerEvent& e : events) {
    if (e.action == PointerAction::Release) clicks.push_back(e.at);
  }
  return clicks;
}

}  // namespace gw::fake
