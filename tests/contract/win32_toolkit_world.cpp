// The toolkit contract's world: the program's real main window.
#include <windows.h>

#include <memory>

#include "platform/win32/event_pump.h"
#include "platform/win32/main_window.h"
#include "tests/contract/toolkit_world.h"
#include "tests/contract/win32_desktop_check.h"

namespace gw::contract {
namespace {

class Win32ToolkitWorld final : public ToolkitWorld {
 public:
  ~Win32ToolkitWorld() override {
    window_.reset();
    win32::PumpThreadMessages(0);
  }

  Toolkit& Window() override { return *window_; }
  void SetEvents(WindowEvents* events) override { window_->SetEvents(events); }
  // As the menu itself does: a WM_COMMAND with the item's number.
  void Choose(MenuItem item) override {
    SendMessageW(window_->Handle(), WM_COMMAND, static_cast<WPARAM>(MenuCommand(item)), 0);
  }
  std::int32_t Now() override { return static_cast<std::int32_t>(GetTickCount()); }

 private:
  std::unique_ptr<win32::MainWindow> window_ = std::make_unique<win32::MainWindow>();
};

}  // namespace

std::unique_ptr<ToolkitWorld> MakeToolkitWorld() {
  if (!DesktopReady()) return nullptr;
  return std::make_unique<Win32ToolkitWorld>();
}

}  // namespace gw::contract
