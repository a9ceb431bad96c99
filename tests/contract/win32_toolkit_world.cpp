// The toolkit contract's world: the program's real main window.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/win32/event_pump.h"
#include "platform/win32/main_window.h"
#include "platform/win32/wide_text.h"
#include "tests/contract/toolkit_world.h"
#include "tests/contract/win32_desktop_check.h"

namespace gw::contract {
namespace {

class Win32ToolkitWorld final : public ToolkitWorld {
 public:
  // The main window goes first and pending messages are pumped after it, so nothing it left behind
  // reaches the next test.
  ~Win32ToolkitWorld() override {
    window_.reset();
    win32::PumpThreadMessages(0);
  }

  Toolkit& Window() override { return *window_; }
  void SetEvents(WindowEvents* events) override { window_->SetEvents(events); }
  // As the menu itself does: a WM_COMMAND with the item's number.
  void Choose(MenuItem item) override {
    // SendMessageW waits for the window procedure, so the command has been handled by the time
    // Choose returns.
    SendMessageW(window_->Handle(), WM_COMMAND, static_cast<WPARAM>(MenuCommand(item)), 0);
  }
  std::optional<std::string> ShownCaption(MenuItem item) override {
    return CaptionIn(GetMenu(window_->Handle()), static_cast<UINT>(MenuCommand(item)));
  }
  std::string ShownLabelText(Label label) override {
    // The length plus one leaves room for the terminator that GetWindowTextW writes, and the
    // string is then cut to the characters it copied.
    HWND control = GetDlgItem(window_->Handle(), kLabels[static_cast<std::size_t>(label)].controlId);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return win32::Narrow(text);
  }
  std::int32_t Now() override { return static_cast<std::int32_t>(GetTickCount()); }

 private:
  // The caption of the item with that command number in `menu` or the
  // menus under it, as Windows holds it.
  static std::optional<std::string> CaptionIn(HMENU menu, UINT command) {
    // Items are walked in position order, and each submenu is searched before the next item, so
    // the first item with the command number wins.
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
      MENUITEMINFOW info{};
      info.cbSize = sizeof(info);
      info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
      if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info)) continue;
      if (info.wID == command) {
        // The first lookup, made without a buffer, gave cch as the caption's length. The buffer
        // and cch each get one more for the terminator, and the second lookup fills the buffer and
        // sets cch to the characters copied.
        std::wstring caption(info.cch + 1, L'\0');
        info.dwTypeData = caption.data();
        ++info.cch;
        GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
        caption.resize(info.cch);
        return win32::Narrow(caption);
      }
      if (info.hSubMenu) {
        if (auto found = CaptionIn(info.hSubMenu, command)) return found;
      }
    }
    return std::nullopt;
  }

  std::unique_ptr<win32::MainWindow> window_ = std::make_unique<win32::MainWindow>();
};

}  // namespace

std::unique_ptr<ToolkitWorld> MakeToolkitWorld() {
  // Returns no world when the desktop check has already skipped or failed the test.
  if (!DesktopReady()) return nullptr;
  return std::make_unique<Win32ToolkitWorld>();
}

}  // namespace gw::contract
