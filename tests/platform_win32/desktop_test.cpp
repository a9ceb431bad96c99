#include "tests/platform_win32/desktop_test.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string_view>
#include <thread>

#include "platform/win32/event_pump.h"
#include "platform/win32/gdi_holders.h"

namespace gw::win32::test {
namespace {

bool DisplayAvailable() {
  static const bool available = [] {
    HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    if (probe) DestroyWindow(probe);
    return probe != nullptr;
  }();
  return available;
}

BOOL CALLBACK PressOkInDialogue(HWND window, LPARAM) {
  wchar_t name[8] = {};
  if (GetClassNameW(window, name, 8) > 0 && std::wstring_view(name) == L"#32770") {
    PostMessageW(window, WM_COMMAND, IDOK, 0);
  }
  return TRUE;
}

}  // namespace

void DesktopTest::SetUp() {
  if (!DisplayAvailable()) {
    GTEST_SKIP() << "no display: windows cannot be created (under Wine, set DISPLAY, e.g. run through xvfb-run)";
  }
  // Colours are compared exactly, which a display of fewer colours cannot show.
  const int bits = GetDeviceCaps(WindowDc().Get(), BITSPIXEL);
  ASSERT_GE(bits, 24) << "the display has " << bits << " bits a pixel; give Xvfb -screen 0 1280x1024x24";
}

bool WaitUntil(const std::function<bool()>& done, std::int32_t timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
  for (;;) {
    if (done()) return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return false;
    // Wakes at the next message or after a short while, whichever first.
    PumpThreadMessages(static_cast<std::int32_t>(std::min<ULONGLONG>(deadline - now, 20)));
  }
}

void AnswerBox(const std::function<void()>& show, const std::function<void()>& user) {
  const DWORD owner = GetCurrentThreadId();
  std::atomic<bool> closed{false};
  std::thread answering([&] {
    user();
    while (!closed) {
      EnumThreadWindows(owner, PressOkInDialogue, 0);
      Sleep(20);
    }
  });
  show();
  closed = true;
  answering.join();
}

std::wstring TestFolder() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

}  // namespace gw::win32::test
