#include "platform/win32/win32_input.h"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "platform/device_events.h"

namespace gw::win32 {

namespace {

// A hook procedure has no context of its own: the program's one pointer
// keeps its hook and log here.
HHOOK hook = nullptr;
DeviceEventLog deviceLog;

std::optional<DeviceMouseAction> ActionOf(WPARAM message) {
  switch (message) {
    case WM_MOUSEMOVE:
      return DeviceMouseAction::Move;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
      return DeviceMouseAction::Press;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_XBUTTONUP:
      return DeviceMouseAction::Release;
    default:  // the wheels
      return std::nullopt;
  }
}

LRESULT CALLBACK OnMouseEvent(int code, WPARAM message, LPARAM data) {
  const std::optional<DeviceMouseAction> action = ActionOf(message);
  if (code == HC_ACTION && action) {
    const auto& event = *reinterpret_cast<const MSLLHOOKSTRUCT*>(data);
    if ((event.flags & LLMHF_INJECTED) == 0) {
      deviceLog.Add({{event.pt.x, event.pt.y}, *action});
    } else if (*action != DeviceMouseAction::Move) {
      deviceLog.InjectedSeen();
    }
  }
  return CallNextHookEx(nullptr, code, message, data);
}

void Unhook() {
  if (hook != nullptr) UnhookWindowsHookEx(hook);
  hook = nullptr;
  deviceLog.Clear();
}

void Hook() {
  Unhook();
  hook = SetWindowsHookExW(WH_MOUSE_LL, OnMouseEvent, GetModuleHandleW(nullptr), 0);
}

// A point of the virtual screen in the 0..65535 units of an absolute move,
// at the middle of its pixel, so that either rounding of the way back finds
// that pixel.
DWORD Normalized(int coordinate, int origin, int extent) {
  if (extent <= 0) return 0;
  const long long offset = static_cast<long long>(coordinate) - origin;
  return static_cast<DWORD>(std::clamp((offset * 65536 + 32768) / extent, 0LL, 65535LL));
}

// A button at `at` in one input: the move and the button cannot be parted by
// the user's hand, as a move and then a button could.
void Inject(DWORD button, const std::optional<Point>& at) {
  if (at) {
    const DWORD x = Normalized(at->x, GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_CXVIRTUALSCREEN));
    const DWORD y = Normalized(at->y, GetSystemMetrics(SM_YVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
    mouse_event(button | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK, x, y, 0, 0);
  } else {
    mouse_event(button, 0, 0, 0, 0);
  }
  if (hook != nullptr) deviceLog.InjectedSent(static_cast<std::int32_t>(GetTickCount()));
}

}  // namespace

Win32Pointer::~Win32Pointer() { Unhook(); }

std::optional<Point> Win32Pointer::CursorPosition() {
  POINT p{};
  if (!GetCursorPos(&p)) return std::nullopt;
  return Point{p.x, p.y};
}

void Win32Pointer::MoveCursor(Point screenPoint) {
  SetCursorPos(screenPoint.x, screenPoint.y);
  placed_ = screenPoint;
}

void Win32Pointer::PressLeftButton() { Inject(MOUSEEVENTF_LEFTDOWN, placed_); }

void Win32Pointer::ReleaseLeftButton() { Inject(MOUSEEVENTF_LEFTUP, placed_); }

// GetAsyncKeyState reads the physical buttons, so testing both covers the
// primary one whether or not the user swapped them.
bool Win32Pointer::IsButtonDown() { return GetAsyncKeyState(VK_LBUTTON) < 0 || GetAsyncKeyState(VK_RBUTTON) < 0; }

void Win32Pointer::WatchDevice(bool on) {
  if (on == (hook != nullptr)) return;
  if (on) {
    Hook();
  } else {
    Unhook();
  }
}

std::vector<DeviceMouseEvent> Win32Pointer::TakeDeviceEvents() {
  if (hook != nullptr && deviceLog.WatcherSilent(static_cast<std::int32_t>(GetTickCount()))) {
    Hook();
    deviceLog.Add({{}, DeviceMouseAction::WatchRestarted});
  }
  return deviceLog.Take();
}

bool Win32Keys::IsControlDown() { return GetKeyState(VK_CONTROL) < 0; }

}  // namespace gw::win32
