#pragma once
// Options > Picture: the whole desktop, without this program's window, as a
// bitmap file in the program's folder.
#include <string>

#include "platform/platform.h"

namespace gw {

inline constexpr const char* kSnapshotFileName = "Gemwright.bmp";
// The title of the message that says where the picture went, or why not.
inline constexpr const char* kPictureTitle = "Picture";

// The message shown after a snapshot was saved at `path`.
std::string SnapshotSavedText(const std::string& path);

void mnuPicture_Click(const Platform& platform, const std::string& settingsFolder);

}  // namespace gw
