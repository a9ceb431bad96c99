#pragma once
// Reads another program's menu tree through desktop-probe-hook.dll.
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

namespace probe {

struct MenuLine {
  bool enabled = false;
  bool checked = false;
  int command = 0;
  std::vector<std::string> path;  // captions from the menu bar down
};

// Nothing when the window's thread did not answer in time.
std::optional<std::vector<MenuLine>> ReadMenuTree(HWND window, DWORD timeoutMs);

}  // namespace probe
