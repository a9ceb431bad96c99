/*
 * Starts click-recorder.exe with a window title, a record file path and the window's outer
 * rectangle, then waits up to 20 s for a visible window of its class with that title. Recorded
 * reads the whole file on each call, so tests poll it. The destructor asks the window to close,
 * ends the process if it has not exited after 10 s, and deletes the file.
 */
#include "tests/platform_win32/other_process.h"

#include <fstream>
#include <sstream>

#include "tests/platform_win32/desktop_test.h"

namespace gw::win32::test {

OtherProcess::OtherProcess(const std::wstring& title, const Rect& outer) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  // Named after this process's id, so that test processes running side by side get separate files;
  // deleting it first keeps older records out.
  recordPath_ = std::wstring(temp) + L"click-record-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
  DeleteFileW(recordPath_.c_str());
  std::wstring command = L"\"" + TestFolder() + L"click-recorder.exe\" \"" + title + L"\" \"" + recordPath_ + L"\" " +
                         std::to_wstring(outer.left) + L" " + std::to_wstring(outer.top) + L" " +
                         std::to_wstring(outer.Width()) + L" " + std::to_wstring(outer.Height());
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_)) {
    // When the process cannot start, process_ stays zeroed and window_ null, so Window() reports
    // the failure and the destructor does nothing.
    return;
  }
  WaitUntil(
      [&] {
        window_ = FindWindowW(L"GemwrightClickRecorder", title.c_str());
        return window_ != nullptr && IsWindowVisible(window_);
      },
      20000);
}

OtherProcess::~OtherProcess() {
  if (!process_.hProcess) return;
  if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
  DeleteFileW(recordPath_.c_str());
}

std::string OtherProcess::Recorded() const {
  std::ifstream in(recordPath_.c_str());
  std::ostringstream text;
  // A file that does not exist yet reads as an empty string.
  text << in.rdbuf();
  return text.str();
}

}  // namespace gw::win32::test
