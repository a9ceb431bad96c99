#pragma once
// The dots per inch of a window or a monitor, through functions looked up at
// run time, so that the program still starts on systems that lack them.
#include <windows.h>

#include <optional>

namespace gw::win32 {

// GetDpiForWindow (Windows 10 1607 on); nothing for a window that is gone.
std::optional<int> WindowDpiOf(HWND window);

// GetDpiForMonitor's effective DPI (Windows 8.1 on), which this per-monitor
// aware program reads as the user set it for that monitor. Without it, as
// before monitors were told apart, the DPI of the desktop window.
std::optional<int> MonitorDpiOf(HMONITOR monitor);

}  // namespace gw::win32
