#pragma once
// One running copy per desktop session. Two copies would both click the
// same game, so a later copy only brings the running one's window to the
// front and leaves. The copies meet through a small named memory block,
// scoped to the session (platform/running_copy.h), that holds the running
// copy's main window: the window's title is not unique to the program.
#include <windows.h>

namespace gw::win32 {

class SingleInstance {
 public:
  SingleInstance();
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // This is the session's only copy (or the block could not be made, and
  // the program runs as if it were).
  bool IsFirst() const { return first_; }
  // Makes the main window known to later copies.
  void Publish(HWND window);
  enum class RunningCopy {
    Shown,          // its window is restored and in front, or hidden while it takes a Picture
    Ending,         // its window is gone: this copy takes its place
    WithoutWindow,  // no window of it came in kWaitForRunningWindowMs
  };
  // Shows the running copy's window, waiting for a copy that is still
  // starting to make it.
  RunningCopy ShowRunningCopy() const;

 private:
  HANDLE block_ = nullptr;
  volatile LONG64* window_ = nullptr;
  bool first_ = true;
};

}  // namespace gw::win32
