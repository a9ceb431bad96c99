#pragma once
// The main window's menu bar, built from the design table. Windows has no
// hidden menu items, so a hidden item is taken out of its menu and put back
// at its place when shown again.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <windows.h>

#include "platform/main_window_design.h"

namespace gw::win32 {

class MenuBar {
 public:
  // Builds the menus and gives them to `owner`, which destroys them with itself.
  explicit MenuBar(HWND owner);
  ~MenuBar();
  MenuBar(const MenuBar&) = delete;
  MenuBar& operator=(const MenuBar&) = delete;

  const std::string& Caption(MenuItem item) const { return entries_[MenuIndex(item)].caption; }
  void SetCaption(MenuItem item, std::string_view caption);
  void SetEnabled(MenuItem item, bool enabled);
  void SetVisible(MenuItem item, bool visible);

  // The command item behind a WM_COMMAND number, when the user could have
  // chosen it: it and every menu above it enabled and shown.
  std::optional<MenuItem> Choosable(int command) const;

 private:
  struct Entry {
    std::string caption;
    bool enabled = true;
    bool visible = true;
    HMENU submenu = nullptr;
  };

  HMENU ParentMenu(MenuItem item) const;
  UINT Position(MenuItem item) const;  // among the shown items of its menu
  void Insert(MenuItem item);
  void Changed(MenuItem item);  // redraws the bar when the item is on it

  HWND owner_;
  HMENU bar_;
  std::array<Entry, kMenus.size()> entries_;
};

}  // namespace gw::win32
