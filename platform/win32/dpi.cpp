/*
 * Finds DPI functions by name at run time and keeps each lookup in a function-local static, then
 * returns their answers as optional ints with zero and oversized values refused. The monitor query
 * falls back to the desktop window's DPI when GetDpiForMonitor cannot be found.
 */
#include "platform/win32/dpi.h"

namespace gw::win32 {

namespace {

template <class Function>
Function Lookup(HMODULE module, const char* name) {
  // A library that failed to load yields a null function instead of a call to GetProcAddress.
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

std::optional<int> Plausible(UINT dpi) {
  // Zero and values above 0x7fff give nothing.
  if (dpi == 0 || dpi > 0x7fff) return std::nullopt;
  return static_cast<int>(dpi);
}

}  // namespace

std::optional<int> WindowDpiOf(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow =
      Lookup<GetDpiForWindowFunction>(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
  if (getDpiForWindow == nullptr) return std::nullopt;
  return Plausible(getDpiForWindow(window));
}

std::optional<int> MonitorDpiOf(HMONITOR monitor) {
  // HRESULT GetDpiForMonitor(HMONITOR, MONITOR_DPI_TYPE, UINT*, UINT*), from
  // shcore.dll, which a program does not load by itself.
  using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
  // The load searches only the system folder, happens once, and the library is never freed.
  static const auto getDpiForMonitor = Lookup<GetDpiForMonitorFunction>(
      LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), "GetDpiForMonitor");
  if (getDpiForMonitor == nullptr) return WindowDpiOf(GetDesktopWindow());
  UINT x = 0;
  UINT y = 0;
  if (FAILED(getDpiForMonitor(monitor, kEffectiveDpi, &x, &y))) return std::nullopt;
  // Only the horizontal DPI is used.
  return Plausible(x);
}

}  // namespace gw::win32
