#pragma once
#include <optional>
#include <vector>

#include "platform/platform.h"

namespace gw::fake {

// Hands every call on to another pointer: the base of the tests' pointers
// that watch or check some calls on their way.
class PointerForwarder : public PointerInput {
 public:
  explicit PointerForwarder(PointerInput& pointer) : pointer_(pointer) {}

  std::optional<Point> CursorPosition() override { return pointer_.CursorPosition(); }
  void MoveCursor(Point p) override { pointer_.MoveCursor(p); }
  void PressLeftButton() override { pointer_.PressLeftButton(); }
  void ReleaseLeftButton() override { pointer_.ReleaseLeftButton(); }
  bool IsButtonDown() override { return pointer_.IsButtonDown(); }
  void WatchDevice(bool on) override { pointer_.WatchDevice(on); }
  std::vector<DeviceMouseEvent> TakeDeviceEvents() override { return pointer_.TakeDeviceEvents(); }

 private:
  PointerInput& pointer_;
};

}  // namespace gw::fake
