#pragma once
// The settings text: 1024 characters of which three hold the settings, each
// as its character code. Every other character is kept exactly as read.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

inline constexpr std::size_t kSettingsTextLength = 1024;
inline constexpr std::string_view kSettingsFileName = "Marrowvane.sav";
// Every setting is kept within 0..kMaxSettingValue.
inline constexpr std::int16_t kMaxSettingValue = 100;

// Places of the settings in the text, from 1; they also name the settings.
struct SettingPositions {
  std::int16_t speed;
  std::int16_t frequency;
  std::int16_t duration;
};
inline constexpr SettingPositions kSettingPositions{34, 324, 328};

// Held by the main window for the whole run.
struct Settings {
  std::string folder;  // the program's folder, ending in a separator
  // The settings in effect, which play uses: the settings text,
  // kSettingsTextLength once loaded.
  std::string text;
  // Why the settings file, there at start-up, could not be read when last
  // tried. Save reads such a file again before it replaces it: content
  // never seen would be lost.
  std::optional<std::string> readFailure;
  // The positions of the settings chosen in the window while the file could
  // not be read: they keep their chosen values once it is read.
  std::vector<std::int16_t> chosenUnread;
};

// The code (0..255) of the character at `position`.
std::int16_t ReadSetting(const std::string& text, std::int16_t position);
// Replaces the character at `position`; the length never changes.
void WriteSetting(std::string& text, std::int16_t position, std::uint8_t value);

}  // namespace gw
