#pragma once
// A click recorder running as a separate process, for tests of input that
// must reach another program's window.
#include <string>

#include <windows.h>

#include "platform/geometry.h"

namespace gw::win32::test {

class OtherProcess {
 public:
  // Starts click-recorder.exe with a window titled `title` at `outer`.
  OtherProcess(const std::wstring& title, const Rect& outer);
  ~OtherProcess();  // closes the window and waits for the process to end
  OtherProcess(const OtherProcess&) = delete;
  OtherProcess& operator=(const OtherProcess&) = delete;

  // The recorder's window once it is shown; null if it never appeared.
  HWND Window() const { return window_; }
  // What it has recorded so far, one event a line.
  std::string Recorded() const;

 private:
  std::wstring recordPath_;
  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
};

}  // namespace gw::win32::test
