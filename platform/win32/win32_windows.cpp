#include "platform/win32/win32_windows.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace gw::win32 {
namespace {

HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
WindowHandle FromHwnd(HWND window) { return reinterpret_cast<WindowHandle>(window); }

}  // namespace

WindowHandle Win32Windows::FindTopLevelWindow(std::string_view title) {
  return FromHwnd(FindWindowW(nullptr, Widen(title).c_str()));
}

WindowHandle Win32Windows::FindChildWindow(WindowHandle parent, std::string_view className) {
  return FromHwnd(FindWindowExW(ToHwnd(parent), nullptr, Widen(className).c_str(), nullptr));
}

bool Win32Windows::IsMinimized(WindowHandle window) { return IsIconic(ToHwnd(window)) != FALSE; }

std::optional<Rect> Win32Windows::WindowRect(WindowHandle window) {
  RECT r;
  if (!GetWindowRect(ToHwnd(window), &r)) return std::nullopt;
  return Rect{r.left, r.top, r.right, r.bottom};
}

void Win32Windows::ResizeWindow(WindowHandle window, Size outer) {
  SetWindowPos(ToHwnd(window), HWND_NOTOPMOST, 0, 0, outer.width, outer.height, SWP_NOMOVE | SWP_SHOWWINDOW);
}

WindowHandle Win32Windows::WindowAt(Point screenPoint) {
  return FromHwnd(WindowFromPoint(POINT{screenPoint.x, screenPoint.y}));
}

}  // namespace gw::win32
