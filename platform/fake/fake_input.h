#pragma once
#include <cstdint>
#include <vector>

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
// release delivers a click to the window under the pointer.
class FakePointer final : public PointerInput {
 public:
  FakePointer(FakeDesktop& desktop, FakeClock& clock) : desktop_(desktop), clock_(clock) {}

  Point CursorPosition() override { return position; }
  void MoveCursor(Point p) override;
  void PressLeftButton() override;
  void ReleaseLeftButton() override;
  // The button reads as down while the user or the program holds it.
  bool IsButtonDown() override { return userHoldsButton || leftPressed_; }

  // The points where the left button was released: the clicks made.
  std::vector<Point> Clicks() const;

  // The user's own hand: `position` moved directly is the user's move, and
  // this is a button the user holds down.
  Point position{960, 540};
  bool userHoldsButton = false;
  std::vector<PointerEvent> events;

 private:
  FakeDesktop& desktop_;
  FakeClock& clock_;
  bool leftPressed_ = false;
};

class FakeKeys final : public KeyInput {
 public:
  bool IsControlDown() override { return controlDown; }
  bool controlDown = false;
};

}  // namespace gw::fake
