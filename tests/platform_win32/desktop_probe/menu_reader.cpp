#include "tests/platform_win32/desktop_probe/menu_reader.h"

#include <sstream>

#include "tests/platform_win32/desktop_probe/copy_data_receiver.h"
#include "tests/platform_win32/desktop_probe/hook_dll.h"
#include "tests/platform_win32/desktop_probe/menu_request.h"

namespace probe {
namespace {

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
  std::optional<std::string> reply;
  const CopyDataReceiver receiver("GemwrightDesktopProbeReply", kMenuReplyTag,
                                  [&reply](std::string_view bytes) { reply = std::string(bytes); });
  PostMessageW(window, RegisterWindowMessageW(kMenuRequestMessage), reinterpret_cast<WPARAM>(receiver.Handle()), 0);
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  while (!reply && GetTickCount64() < deadline) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  UnhookWindowsHookEx(installed);
  if (!reply) return std::nullopt;
  return Parse(*reply);
}

}  // namespace probe
