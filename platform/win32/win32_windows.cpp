#include "platform/win32/win32_windows.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32/dpi.h"
#include "platform/win32/wide_text.h"

namespace gw::win32 {
namespace {

HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
WindowHandle FromHwnd(HWND window) { return reinterpret_cast<WindowHandle>(window); }

// One pass over the top-level windows, topmost first. Under Wine each title
// read of another process's window is a round trip to the wineserver, so one
// FindWindow per title would read every title once for each of them.
struct TitleSearch {
  const std::vector<std::wstring>& titles;
  std::wstring& buffer;
  std::size_t bestRank = titles.size();  // titles.size() while nothing is found
  HWND found = nullptr;

  // A title longer than this is never read whole, so it never matches.
  static constexpr std::size_t kLongestTitle = 512;

  void Look(HWND window) {
    buffer.resize(kLongestTitle + 2);
    // Read from the window's record: GetWindowText would send WM_GETTEXT to
    // each of the program's own windows, and wait while one of them is busy.
    const int length = InternalGetWindowText(window, buffer.data(), static_cast<int>(buffer.size()));
    buffer.resize(static_cast<std::size_t>(std::max(length, 0)));
    if (buffer.size() > kLongestTitle) return;
    for (std::size_t rank = 0; rank < bestRank; ++rank) {
      if (buffer == titles[rank]) {
        bestRank = rank;
        found = window;
        return;
      }
    }
  }
};

BOOL CALLBACK LookAtWindow(HWND window, LPARAM search) {
  TitleSearch& s = *reinterpret_cast<TitleSearch*>(search);
  s.Look(window);
  return s.bestRank == 0 ? FALSE : TRUE;  // the first title needs no further look
}

}  // namespace

WindowHandle Win32Windows::FindTopLevelWindowByTitles(std::span<const std::string_view> titles) {
  // The same titles are asked for on every tick: they are widened only when they change.
  if (!std::equal(titles.begin(), titles.end(), titles_.begin(), titles_.end())) {
    titles_.assign(titles.begin(), titles.end());
    wideTitles_.clear();
    for (std::string_view title : titles) wideTitles_.push_back(Widen(title));
  }
  TitleSearch search{wideTitles_, titleBuffer_};
  EnumWindows(LookAtWindow, reinterpret_cast<LPARAM>(&search));
  return FromHwnd(search.found);
}

WindowHandle Win32Windows::FindChildWindow(WindowHandle parent, std::string_view className) {
  return FromHwnd(FindWindowExW(ToHwnd(parent), nullptr, Widen(className).c_str(), nullptr));
}

bool Win32Windows::IsMinimized(WindowHandle window) { return IsIconic(ToHwnd(window)) != FALSE; }

std::optional<Rect> Win32Windows::WindowRect(WindowHandle window) {
  RECT r;
  if (!GetWindowRect(ToHwnd(window), &r)) return std::nullopt;
  return Rect{r.left, r.top, r.right, r.bottom};
}

void Win32Windows::ResizeWindow(WindowHandle window, Size outer) {
  SetWindowPos(ToHwnd(window), HWND_NOTOPMOST, 0, 0, outer.width, outer.height, SWP_NOMOVE | SWP_SHOWWINDOW);
}

WindowHandle Win32Windows::WindowAt(Point screenPoint) {
  return FromHwnd(WindowFromPoint(POINT{screenPoint.x, screenPoint.y}));
}

// A window that does not follow the display's scale reports 96 while the
// system draws it enlarged (and Wine reports 96 for every other program's
// window): the monitor's DPI then tells the scale.
std::optional<int> Win32Windows::WindowDpi(WindowHandle window) { return WindowDpiOf(ToHwnd(window)); }

}  // namespace gw::win32
