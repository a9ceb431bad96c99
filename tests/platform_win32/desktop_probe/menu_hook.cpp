// desktop-probe-hook.dll: loaded by Windows into the process whose menus the
// probe reads, because a menu can only be read inside its own process. On
// the probe's request it sends back the window's menu tree as UTF-8 lines:
// "STATE<TAB>COMMAND<TAB>CAPTION<TAB>CAPTION...", one line an item, the
// captions being the path from the menu bar down to the item.
#include <windows.h>

#include <string>

#include "tests/platform_win32/desktop_probe/menu_request.h"

namespace {

std::string Utf8(const wchar_t* text) {
  const int count = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(count > 0 ? count - 1 : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), count, nullptr, nullptr);
  return out;
}

void Describe(HMENU menu, const std::string& path, std::string& out) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t caption[512] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
    info.dwTypeData = caption;
    info.cch = 512;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info) || (info.fType & MFT_SEPARATOR)) continue;
    std::string here = path;
    here += '\t';
    here += Utf8(caption);
    out += (info.fState & MFS_GRAYED) ? "disabled" : "enabled";
    if (info.fState & MFS_CHECKED) out += ",checked";
    out += '\t';
    out += std::to_string(info.wID);
    out += here;
    out += '\n';
    if (info.hSubMenu) Describe(info.hSubMenu, here, out);
  }
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK ProbeMenuHook(int code, WPARAM removal, LPARAM lParam) {
  auto* message = reinterpret_cast<MSG*>(lParam);
  static const UINT request = RegisterWindowMessageW(kMenuRequestMessage);
  // A message merely peeked at is seen again when it is removed: answer once.
  if (code == HC_ACTION && removal == PM_REMOVE && message->message == request) {
    std::string tree;
    Describe(GetMenu(message->hwnd), "", tree);
    COPYDATASTRUCT data{kMenuReplyTag, static_cast<DWORD>(tree.size()), tree.data()};
    SendMessageW(reinterpret_cast<HWND>(message->wParam), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    message->message = WM_NULL;  // the window never sees the request
  }
  return CallNextHookEx(nullptr, code, removal, lParam);
}
