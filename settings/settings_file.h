#pragma once
// Loading the settings at start-up, putting a value chosen in the window into
// effect, and writing the settings back on Save.
#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "settings/setting_table.h"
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

// Puts a value chosen in the window into effect: play uses it from now on and
// its menu caption shows it, whether or not it can be saved.
void ChooseSetting(Settings& settings, const SettingKind& kind, std::uint8_t value, Toolkit& toolkit);

// Replaces the settings file by settings.text in one step; on failure the old
// file stays whole and the result says why. A file that could not be read is
// read again first and replaced only once it can be: its settings then come
// into effect and into their captions, but for those chosen meanwhile.
WriteResult SaveSettings(Settings& settings, FileStore& files, Toolkit& toolkit);

}  // namespace gw
