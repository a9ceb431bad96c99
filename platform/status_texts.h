#pragma once
// The status texts lblInfo shows for the program's own states, as the user
// reads them (the README's "When it does not play" lists them).
#include <string_view>

namespace gw {

inline constexpr std::string_view kReadyStatus = "Click Start to begin";
inline constexpr std::string_view kPausedStatus = "Paused";
inline constexpr std::string_view kResizingStatus = "Resizing browser";
inline constexpr std::string_view kGameNotFoundStatus = "Game not found";
inline constexpr std::string_view kGameMinimizedStatus = "Game minimized";
// The browser window has no render area.
inline constexpr std::string_view kNoChildStatus = "No child found";
// The browser kept another size after a few resizes, until its size changes.
inline constexpr std::string_view kBrowserWontResizeStatus = "Browser won't resize";
inline constexpr std::string_view kCornerHiddenStatus = "Corner hidden";
// The game area is not wholly on one monitor.
inline constexpr std::string_view kGameOffScreenStatus = "Game off screen";
// While play holds back for the user's mouse.
inline constexpr std::string_view kMouseInUseStatus = "Mouse in use";
// The board shows no move.
inline constexpr std::string_view kNoMatchesStatus = "No matches";
inline constexpr std::string_view kPictureSavedStatus = "Picture saved";
inline constexpr std::string_view kPictureNotSavedStatus = "Picture not saved";
// While a snooze lasts, until its countdown shows.
inline constexpr std::string_view kSnoozyStatus = "Snoozy";
// After a setting's name: "Speed saved", "Speed not saved".
inline constexpr std::string_view kSavedSuffix = " saved";
inline constexpr std::string_view kNotSavedSuffix = " not saved";
// Before the display's scale in percent and "%": "Display at 150%".
inline constexpr std::string_view kDisplayAtPrefix = "Display at ";

}  // namespace gw
