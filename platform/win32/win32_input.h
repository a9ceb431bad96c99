#pragma once
#include <optional>
#include <vector>

#include "platform/platform.h"

namespace gw::win32 {

// The system pointer, moved and clicked as if by the user. The device is
// watched through a low-level mouse hook on this thread, called as the
// thread pumps its messages; only input not flagged as injected is the
// device's. One such pointer per program.
class Win32Pointer final : public PointerInput {
 public:
  Win32Pointer() = default;
  Win32Pointer(const Win32Pointer&) = delete;
  Win32Pointer& operator=(const Win32Pointer&) = delete;
  ~Win32Pointer() override;

  std::optional<Point> CursorPosition() override;
  void MoveCursor(Point screenPoint) override;
  void PressLeftButton() override;
  void ReleaseLeftButton() override;
  bool IsButtonDown() override;
  void WatchDevice(bool on) override;
  std::vector<DeviceMouseEvent> TakeDeviceEvents() override;

 private:
  std::optional<Point> placed_;  // where MoveCursor last put the pointer
};

// GetKeyState also sees the key while another program has the focus: the
// thread's key state follows the keyboard even without keyboard messages.
class Win32Keys final : public KeyInput {
 public:
  bool IsControlDown() override;
};

}  // namespace gw::win32
