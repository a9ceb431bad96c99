/*
 * Holds the helpers behind MainWindowTest. MenuTree walks a menu recursively by position, reading
 * each item's caption, greyed state and submenu, and emits one indented line per item in the order
 * Windows shows them. SetUp builds the window only once the desktop is ready and connects it to
 * the recorded events. TearDown destroys it and pumps what is left in the queue. ControlRect and
 * Choose work only through Windows calls, as a user or an outside program would.
 */
#include "tests/platform_win32/main_window_test_support.h"

#include "platform/win32/event_pump.h"
#include "platform/win32/wide_text.h"

namespace gw::win32::test {

std::vector<std::string> MenuTree(HMENU menu, int depth) {
  std::vector<std::string> lines;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t caption[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING | MIIM_STATE | MIIM_SUBMENU;
    info.dwTypeData = caption;
    info.cch = 256;
    // Items are read by position, so an item the window has removed from the menu has no line at
    // all; the caption buffer caps a caption at 255 characters.
    GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
    lines.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + Narrow(caption) +
                    ((info.fState & MFS_GRAYED) ? " (disabled)" : ""));
    if (info.hSubMenu) {
      const std::vector<std::string> below = MenuTree(info.hSubMenu, depth + 1);
      lines.insert(lines.end(), below.begin(), below.end());
    }
  }
  return lines;
}

void MainWindowTest::SetUp() {
  DesktopTest::SetUp();
  // On a desktop that is not ready, window stays null.
  if (!DesktopReady()) return;
  window = std::make_unique<MainWindow>();
  window->SetEvents(&events);
}

void MainWindowTest::TearDown() {
  window.reset();
  // Destroying the window before pumping lets any message it queued on the way out be handled
  // here, not in the next test.
  PumpThreadMessages(0);
}

RECT MainWindowTest::ControlRect(int controlId) const {
  HWND control = GetDlgItem(window->Handle(), controlId);
  RECT r;
  GetWindowRect(control, &r);
  // Maps both corners of the RECT from screen to client coordinates; a null source window means
  // screen coordinates.
  MapWindowPoints(nullptr, window->Handle(), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void MainWindowTest::Choose(MenuItem item) {
  SendMessageW(window->Handle(), WM_COMMAND, static_cast<WPARAM>(MenuCommand(item)), 0);
}

}  // namespace gw::win32::test
