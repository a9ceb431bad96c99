#include "settings/settings_file.h"

#include <optional>
#include <utility>

#include "settings/setting_table.h"

namespace gw {
namespace {

constexpr char kUnsetByte = static_cast<char>(255);

// The file's content when it is exactly as long as the settings text, else
// the defaults: every byte 255, which the range check then replaces.
std::string ReadSettingsText(const std::string& path, FileStore& files) {
  if (files.ProbeLength(path) == kSettingsTextLength) {
    std::optional<std::string> content = files.ReadAll(path);
    // The file may have changed since the probe; only a whole text counts.
    if (content && content->size() == kSettingsTextLength) return *std::move(content);
  }
  return std::string(kSettingsTextLength, kUnsetByte);
}

}  // namespace

std::string SettingsFilePath(const Settings& settings) {
  std::string path = settings.folder;
  path += kSettingsFileName;
  return path;
}

void LoadSettings(Settings& settings, FileStore& files, Toolkit& toolkit) {
  settings.text = ReadSettingsText(SettingsFilePath(settings), files);
  for (const SettingKind& kind : kSettingKinds) {
    std::int16_t value = ReadSetting(settings.text, kind.position);
    if (value > kMaxSettingValue) value = kind.outOfRangeValue;
    toolkit.SetMenuCaption(kind.menu, SettingCaption(kind, value));
    WriteSetting(settings.text, kind.position, static_cast<std::uint8_t>(value));
  }
}

WriteResult SaveSettingsFile(const Settings& settings, FileStore& files) {
  return files.ReplaceFile(SettingsFilePath(settings), settings.text);
}

}  // namespace gw
