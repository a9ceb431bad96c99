#include "platform/win32/win32_input.h"

#include <windows.h>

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

void Inject(DWORD flags) {
  mouse_event(flags, 0, 0, 0, 0);
  if (hook != nullptr) deviceLog.InjectedSent(static_cast<std::int32_t>(GetTickCount()));
}

}  // namespace

Win32Pointer::~Win32Pointer() { Unhook(); }

std::optional<Point> Win32Pointer::CursorPosition() {
  POINT p{};
  if (!GetCursorPos(&p)) return std::nullopt;
  return Point{p.x, p.y};
}

void Win32Pointer::MoveCursor(Point screenPoint) { SetCursorPos(screenPoint.x, screenPoint.y); }

void Win32Pointer::PressLeftButton() { Inject(MOUSEEVENTF_LEFTDOWN); }

void Win32Pointer::ReleaseLeftButton() { Inject(MOUSEEVENTF_LEFTUP); }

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
