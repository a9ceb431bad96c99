#pragma once
// The main window under test, with its events recorded and its menus read
// back through Windows itself.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/main_window.h"
#include "tests/platform_win32/desktop_test.h"

namespace gw::win32::test {

struct RecordedEvents final : WindowEvents {
  void OnMenu(MenuItem item) override { menus.push_back(item); }
  void OnTimer(Timer timer) override { timers.push_back({timer, GetTickCount64()}); }
  void OnScrollChange() override { ++scrollChanges; }
  void OnClose() override { ++closes; }

  struct Tick {
    Timer timer;
    ULONGLONG at;
  };
  std::vector<MenuItem> menus;
  std::vector<Tick> timers;
  int scrollChanges = 0;
  int closes = 0;
};

// The menu tree as Windows holds it, one line an item, indented two spaces a
// level: the caption, then " (disabled)" when it is greyed.
std::vector<std::string> MenuTree(HMENU menu, int depth = 0);

class MainWindowTest : public DesktopTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The rectangle of one of the window's controls, in client coordinates.
  RECT ControlRect(int controlId) const;
  // Chooses a menu item as the menu itself does: a WM_COMMAND with its number.
  void Choose(MenuItem item);

  std::unique_ptr<MainWindow> window;
  RecordedEvents events;
};

}  // namespace gw::win32::test
