#include "platform/fake/fake_input.h"

#include <algorithm>

namespace gw::fake {

// The system keeps the pointer on the screen.
void FakePointer::MoveCursor(Point p) {
  const Size screen = desktop_.ScreenSize();
  position = {std::clamp(p.x, 0, std::max(screen.width - 1, 0)), std::clamp(p.y, 0, std::max(screen.height - 1, 0))};
  events.push_back({PointerAction::Move, position, clock_.Now()});
}

void FakePointer::PressLeftButton() {
  leftPressed_ = true;
  events.push_back({PointerAction::Press, position, clock_.Now()});
}

void FakePointer::ReleaseLeftButton() {
  leftPressed_ = false;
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
