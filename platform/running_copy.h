#pragma once
// Copies of the program meet in one desktop session through a marker of this
// name (platform/win32/single_instance.h). A later copy that finds the marker
// but no window of the copy that made it, even after a wait, does not start,
// and says why.
#include <string>
#include <string_view>

namespace gw {

// "Local\" keeps the name inside the user's desktop session.
inline constexpr std::string_view kRunningCopyMarker = "Local\\Gemwright.RunningCopy";
// How long a later copy waits for a copy that is still starting to show its window.
inline constexpr int kWaitForRunningWindowMs = 5000;

// Any program of the session may make the marker, and a copy that hangs
// before its window keeps it too: the user learns what to do.
inline std::string NoRunningWindowMessage() {
  return "Gemwright did not start: another copy of it seems to be starting in this session, but no window of it "
         "came within " +
         std::to_string(kWaitForRunningWindowMs / 1000) +
         " seconds.\nIf no other Gemwright is running, another program holds Gemwright's marker (" +
         std::string(kRunningCopyMarker) +
         "): close that program, or sign out of Windows and back in, then start Gemwright again.";
}

}  // namespace gw
