#pragma once
// The main window's three labels: static controls that size themselves to
// their text the way the design says.
#include <array>
#include <string>
#include <string_view>

#include <windows.h>

#include "platform/main_window_design.h"
#include "platform/win32/gdi_holders.h"

namespace gw::win32 {

class Labels {
 public:
  explicit Labels(HWND parent);
  ~Labels();
  Labels(const Labels&) = delete;
  Labels& operator=(const Labels&) = delete;

  const std::string& Text(Label label) const { return At(label).text; }
  void SetText(Label label, std::string_view text);
  void SetBold(Label label, bool bold);
  int Height(Label label) const { return At(label).height; }

 private:
  struct Control {
    HWND window = nullptr;
    GdiObject<HFONT> font;
    std::string text;
    int height = 0;
  };

  static std::size_t Index(Label label) { return static_cast<std::size_t>(label); }
  const Control& At(Label label) const { return controls_[Index(label)]; }
  void UseFont(Label label, bool bold);
  void Layout(Label label);

  std::array<Control, kLabels.size()> controls_;
};

}  // namespace gw::win32
