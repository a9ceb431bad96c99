#pragma once
// Loading the settings at start-up and writing them back on Save.
#include <string>

#include "platform/platform.h"
#include "settings/settings_text.h"

namespace gw {

// The settings file in the program's folder.
std::string SettingsFilePath(const Settings& settings);

// Fills settings.text from the settings file (created empty when missing),
// or with 1024 x byte 255 when the file is not exactly 1024 bytes long; keeps
// each setting within range and shows it in its menu caption. Needs
// settings.folder. Never fails: an unusable file gives the defaults, and one
// that is there but cannot be read is also named in a message, with the
// reason kept in settings.readFailure.
void LoadSettings(Settings& settings, FileStore& files, Toolkit& toolkit);

// Replaces the settings file by settings.text in one step; on failure the old
// file stays whole and the result says why. Never replaces a file that could
// not be read at start-up. Never changes `settings`.
WriteResult SaveSettingsFile(const Settings& settings, FileStore& files);

}  // namespace gw
