#include "settings/settings_file.h"

#include <utility>

#include "settings/setting_table.h"

namespace gw {
namespace {

constexpr char kUnsetByte = static_cast<char>(255);

// The file's content when it is exactly as long as the settings text, else
// the defaults: every byte 255, which the range check then replaces. A file
// that is there but cannot be read leaves its reason in settings.readFailure.
void ReadSettingsText(Settings& settings, FileStore& files) {
  const std::string path = SettingsFilePath(settings);
  settings.text.assign(kSettingsTextLength, kUnsetByte);
  settings.readFailure.reset();
  const LengthProbe probe = files.ProbeLength(path);
  if (probe.found == LengthProbe::Found::Unreadable) {
    settings.readFailure = probe.reason;
    return;
  }
  if (probe.found != LengthProbe::Found::Length || probe.length != kSettingsTextLength) return;
  ReadResult content = files.ReadAll(path);
  if (!content.bytes) {
    settings.readFailure = std::move(content.reason);
    return;
  }
  // The file may have changed since the probe; only a whole text counts.
  if (content.bytes->size() == kSettingsTextLength) settings.text = *std::move(content.bytes);
}

void ReportUnreadFile(const Settings& settings, Toolkit& toolkit) {
  toolkit.ShowMessage(
      "The settings file could not be read, so the default settings apply, and Save will not "
      "replace the file.\n" +
          SettingsFilePath(settings) + "\n" + *settings.readFailure,
      toolkit.WindowCaption(), MessageIcon::Warning);
}

}  // namespace

std::string SettingsFilePath(const Settings& settings) {
  std::string path = settings.folder;
  path += kSettingsFileName;
  return path;
}

void LoadSettings(Settings& settings, FileStore& files, Toolkit& toolkit) {
  ReadSettingsText(settings, files);
  for (const SettingKind& kind : kSettingKinds) {
    std::int16_t value = ReadSetting(settings.text, kind.position);
    if (value > kMaxSettingValue) value = kind.outOfRangeValue;
    toolkit.SetMenuCaption(kind.menu, SettingCaption(kind, value));
    WriteSetting(settings.text, kind.position, static_cast<std::uint8_t>(value));
  }
  if (settings.readFailure) ReportUnreadFile(settings, toolkit);
}

WriteResult SaveSettingsFile(const Settings& settings, FileStore& files) {
  if (settings.readFailure) {
    return {false, "The file could not be read at start-up, and saving over it would lose what it holds: " +
                       *settings.readFailure};
  }
  return files.ReplaceFile(SettingsFilePath(settings), settings.text);
}

}  // namespace gw
