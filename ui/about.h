#pragma once
#include <string>

#include "packaging/version.h"
#include "platform/platform.h"

namespace gw {

inline constexpr int kVersion = GW_VERSION_MAJOR;

// The About text for a window caption: name and version, then the dates.
std::string AboutText(const std::string& caption);
void mnuAbout_Click(Toolkit& toolkit);

}  // namespace gw
