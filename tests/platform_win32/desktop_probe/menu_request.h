#pragma once
// The probe's request for a window's menu tree and the tag of the reply.
#include <windows.h>

inline constexpr wchar_t kMenuRequestMessage[] = L"GemwrightDesktopProbeMenuRequest";
inline constexpr ULONG_PTR kMenuReplyTag = 0x6D656E75;  // "menu"
inline constexpr char kMenuHookExport[] = "ProbeMenuHook";
