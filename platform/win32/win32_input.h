#pragma once
#include "platform/platform.h"

namespace gw::win32 {

// The system pointer, moved and clicked as if by the user.
class Win32Pointer final : public PointerInput {
 public:
  Point CursorPosition() override;
  void MoveCursor(Point screenPoint) override;
  void PressLeftButton() override;
  void ReleaseLeftButton() override;
  bool IsButtonDown() override;
};

// GetKeyState also sees the key while another program has the focus: the
// thread's key state follows the keyboard even without keyboard messages.
class Win32Keys final : public KeyInput {
 public:
  bool IsControlDown() override;
};

}  // namespace gw::win32
