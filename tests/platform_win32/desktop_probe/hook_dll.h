#pragma once
// desktop-probe-hook.dll, kept beside the probe: its hook procedures run
// inside the programs the probe looks into.
#include <windows.h>

namespace probe {

inline constexpr wchar_t kHookDll[] = L"desktop-probe-hook.dll";

// Places the DLL's exported hook procedure `name` of that kind in the
// window's thread; nullptr when it cannot.
HHOOK PlaceHook(int kind, const char* name, HWND window);

}  // namespace probe
