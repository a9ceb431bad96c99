#include "platform/win32/win32_input.h"

#include <windows.h>

namespace gw::win32 {

Point Win32Pointer::CursorPosition() {
  POINT p{};
  GetCursorPos(&p);
  return {p.x, p.y};
}

void Win32Pointer::MoveCursor(Point screenPoint) { SetCursorPos(screenPoint.x, screenPoint.y); }

void Win32Pointer::PressLeftButton() { mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0); }

void Win32Pointer::ReleaseLeftButton() { mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0); }

// GetAsyncKeyState reads the physical buttons, so testing both covers the
// primary one whether or not the user swapped them.
bool Win32Pointer::IsButtonDown() { return GetAsyncKeyState(VK_LBUTTON) < 0 || GetAsyncKeyState(VK_RBUTTON) < 0; }

bool Win32Keys::IsControlDown() { return GetKeyState(VK_CONTROL) < 0; }

}  // namespace gw::win32
