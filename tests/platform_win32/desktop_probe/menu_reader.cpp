#include "tests/platform_win32/desktop_probe/menu_reader.h"

#include <sstream>

#include "tests/platform_win32/desktop_probe/hook_dll.h"
#include "tests/platform_win32/desktop_probe/menu_request.h"

namespace probe {
namespace {

std::optional<std::string> reply;

LRESULT CALLBACK ReplyProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (data->dwData == kMenuReplyTag) reply = std::string(static_cast<const char*>(data->lpData), data->cbData);
    return TRUE;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

std::vector<MenuLine> Parse(const std::string& text) {
  std::vector<MenuLine> lines;
  std::istringstream in(text);
  for (std::string row; std::getline(in, row);) {
    std::istringstream fields(row);
    std::string state, command;
    std::getline(fields, state, '\t');
    std::getline(fields, command, '\t');
    MenuLine line{state.rfind("enabled", 0) == 0, state.find("checked") != std::string::npos, std::stoi(command), {}};
    for (std::string caption; std::getline(fields, caption, '\t');) line.path.push_back(caption);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

std::optional<std::vector<MenuLine>> ReadMenuTree(HWND window, DWORD timeoutMs) {
  HHOOK installed = PlaceHook(WH_GETMESSAGE, kMenuHookExport, window);
  if (!installed) return std::nullopt;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = ReplyProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"GemwrightDesktopProbeReply";
  RegisterClassW(&windowClass);
  HWND receiver = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  windowClass.hInstance, nullptr);
  PostMessageW(window, RegisterWindowMessageW(kMenuRequestMessage), reinterpret_cast<WPARAM>(receiver), 0);
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  while (!reply && GetTickCount64() < deadline) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  DestroyWindow(receiver);
  UnhookWindowsHookEx(installed);
  if (!reply) return std::nullopt;
  return Parse(*reply);
}

}  // namespace probe
