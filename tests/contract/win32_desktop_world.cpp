// The desktop contract's world on the real desktop: windows of this process,
// the system pointer and keyboard.
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>

#include "driver/game_identity.h"
#include "platform/win32/event_pump.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_input.h"
#include "platform/win32/win32_screen.h"
#include "platform/win32/win32_windows.h"
#include "tests/contract/desktop_world.h"
#include "tests/contract/win32_desktop_check.h"
#include "tests/platform_win32/desktop_test.h"
#include "tests/platform_win32/test_window.h"

namespace gw::contract {
namespace {

using win32::test::TestWindow;

// WindowHandle and HWND are the same bits cast both ways, so a handle from Open can go straight to
// Win32 calls and back.
HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
WindowHandle HandleOf(HWND window) { return reinterpret_cast<WindowHandle>(window); }

class Win32DesktopWorld final : public DesktopWorld {
 public:
  // The key and button are let go before the windows go, so that no held Ctrl or button is
  // delivered to, or left on, whatever comes next; the final pump lets the messages left by
  // clearing the windows be handled before the next test.
  ~Win32DesktopWorld() override {
    // Nothing held over to the next test: no key, no button, no window.
    if (controlHeld_) HoldControl(false);
    if (pointer_.IsButtonDown()) pointer_.ReleaseLeftButton();
    windows_.clear();
    win32::PumpThreadMessages(0);
  }

  WindowManager& Windows() override { return windowManager_; }
  ScreenReader& Screen() override { return screen_; }
  PointerInput& Pointer() override { return pointer_; }
  KeyInput& Keys() override { return keys_; }

  // The map owns each TestWindow under its handle, and the window lives until Close or the world's
  // destruction.
  WindowHandle Open(const WindowPlan& plan) override {
    auto window = std::make_unique<TestWindow>(
        win32::test::TestWindowOptions{.title = plan.title, .outer = plan.outer, .renderChild = plan.renderChild});
    const WindowHandle handle = HandleOf(window->Handle());
    windows_[handle] = std::move(window);
    return handle;
  }
  // at throws for a handle that Open did not make or that Close has already dropped.
  WindowHandle RenderChild(WindowHandle window) override { return HandleOf(windows_.at(window)->Child()); }
  // Erasing an unknown or already closed handle does nothing.
  void Close(WindowHandle window) override { windows_.erase(window); }
  void SetMinimized(WindowHandle window, bool minimized) override {
    ShowWindow(ToHwnd(window), minimized ? SW_MINIMIZE : SW_RESTORE);
  }
  void SetShown(WindowHandle window, bool shown) override {
    // SW_SHOWNOACTIVATE shows the window without taking activation from whichever window has it.
    ShowWindow(ToHwnd(window), shown ? SW_SHOWNOACTIVATE : SW_HIDE);
  }
  void HoldControl(bool down) override {
    // The key goes through the system's input stream, and controlHeld_ remembers it so that the
    // destructor can let go of a Ctrl left down.
    keybd_event(VK_CONTROL, 0, down ? 0 : KEYEVENTF_KEYUP, 0);
    controlHeld_ = down;
  }

  // Read from a window Open made: all of them share one class.
  std::string WindowClass() override {
    // The buffer stays empty, and the result is an empty string, when no window is open.
    wchar_t name[256] = {};
    if (!windows_.empty()) GetClassNameW(ToHwnd(windows_.begin()->first), name, 256);
    return win32::Narrow(name);
  }
  std::string RenderClass() override { return std::string(kRenderAreaClass); }
  std::array<Colour, 4> Quarters() override {
    std::array<Colour, 4> quarters{};
    std::copy(std::begin(win32::test::kQuarterColours), std::end(win32::test::kQuarterColours), quarters.begin());
    return quarters;
  }
  bool Eventually(const std::function<bool()>& done) override { return win32::test::WaitUntil(done); }

 private:
  win32::Win32Windows windowManager_;
  win32::Win32Screen screen_;
  win32::Win32Pointer pointer_;
  win32::Win32Keys keys_;
  std::map<WindowHandle, std::unique_ptr<TestWindow>> windows_;
  bool controlHeld_ = false;
};

}  // namespace

std::unique_ptr<DesktopWorld> MakeDesktopWorld() {
  // When the desktop is not ready, the test has already been skipped or failed, and the caller
  // gets no world.
  if (!DesktopReady()) return nullptr;
  return std::make_unique<Win32DesktopWorld>();
}

}  // namespace gw::contract
