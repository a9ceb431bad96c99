#pragma once
// One running copy per desktop session. Two copies would both click the
// same game, so a later copy only brings the running one's window to the
// front and leaves. The copies meet through a small named memory block,
// scoped to the session, that holds the running copy's main window: the
// window's title is not unique to the program.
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
  // Shows the running copy's window, restored and in front, and gives true.
  // Waits a few seconds for a copy that is still starting to make its window.
  // False when that copy's window is already gone: the copy is ending, and
  // this one takes its place.
  bool ShowRunningCopy() const;

 private:
  HANDLE block_ = nullptr;
  volatile LONG64* window_ = nullptr;
  bool first_ = true;
};

}  // namespace gw::win32
