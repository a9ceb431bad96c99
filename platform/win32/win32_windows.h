#pragma once
#include <string>
#include <vector>

#include "platform/platform.h"

namespace gw::win32 {

// Other programs' windows, found and placed through user32.
class Win32Windows final : public WindowManager {
 public:
  WindowHandle FindTopLevelWindowByTitles(std::span<const std::string_view> titles) override;
  WindowHandle FindChildWindow(WindowHandle parent, std::string_view className) override;
  bool IsMinimized(WindowHandle window) override;
  std::optional<Rect> WindowRect(WindowHandle window) override;
  void ResizeWindow(WindowHandle window, Size outer) override;
  WindowHandle WindowAt(Point screenPoint) override;
  std::optional<int> WindowDpi(WindowHandle window) override;

 private:
  std::vector<std::string> titles_;       // the titles last looked for
  std::vector<std::wstring> wideTitles_;  // the same, widened
  std::wstring titleBuffer_;              // a window's title, read into the same memory each time
};

}  // namespace gw::win32
