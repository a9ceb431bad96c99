#include "tests/platform_win32/desktop_probe/label_watch.h"

#include <cstdio>
#include <cstring>

#include "platform/win32/wide_text.h"
#include "tests/platform_win32/desktop_probe/copy_data_receiver.h"
#include "tests/platform_win32/desktop_probe/hook_dll.h"
#include "tests/platform_win32/desktop_probe/text_report.h"

namespace probe {
namespace {

HWND watched = nullptr;
std::string (*escapeText)(const std::string&) = nullptr;

void Print(DWORD tick, const std::string& text) {
  std::printf("%lu\t%s\n", tick, escapeText(text).c_str());
  std::fflush(stdout);
}

// A report: the window's handle, then the text it was given.
void OnReport(std::string_view report) {
  ReportedWindow from = 0;
  if (report.size() < sizeof(from)) return;
  std::memcpy(&from, report.data(), sizeof(from));
  if (from != reinterpret_cast<std::uintptr_t>(watched)) return;
  Print(GetTickCount(), std::string(report.substr(sizeof(from))));
}

std::string TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return gw::win32::Narrow(text);
}

}  // namespace

bool WatchLabel(HWND label, std::string (*escape)(const std::string&)) {
  watched = label;
  escapeText = escape;
  const CopyDataReceiver watcher(kTextWatcherClass, kTextReportTag, OnReport);
  HHOOK hook = PlaceHook(WH_CALLWNDPROC, kTextHookExport, label);
  if (!hook) return false;
  Print(GetTickCount(), TextOf(label));
  // The reports arrive as sent messages, handled while waiting here; the
  // label's end is noticed within a tenth of a second.
  while (IsWindow(label)) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  UnhookWindowsHookEx(hook);
  return true;
}

}  // namespace probe
