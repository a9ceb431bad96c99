#include "settings/settings_file.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace gw {
namespace {

constexpr char kUnsetByte = static_cast<char>(255);

// What the file gives: its content when it is exactly as long as the
// settings text, else the defaults (every byte 255, which the range check
// then replaces); and why, when it is there but could not be read.
struct FileText {
  std::string text;
  std::optional<std::string> failure;
};

FileText ReadFileText(const std::string& path, FileStore& files) {
  FileText read{std::string(kSettingsTextLength, kUnsetByte), std::nullopt};
  const LengthProbe probe = files.ProbeLength(path);
  if (probe.found == LengthProbe::Found::Unreadable) {
    read.failure = probe.reason;
    return read;
  }
  if (probe.found != LengthProbe::Found::Length || probe.length != kSettingsTextLength) return read;
  ReadResult content = files.ReadAll(path);
  if (!content.bytes) {
    read.failure = std::move(content.reason);
    return read;
  }
  // The file may have changed since the probe; only a whole text counts.
  if (content.bytes->size() == kSettingsTextLength) read.text = *std::move(content.bytes);
  return read;
}

bool ChosenUnread(const Settings& settings, const SettingKind& kind) {
  return std::ranges::find(settings.chosenUnread, kind.position) != settings.chosenUnread.end();
}

// Puts the file's text into effect, each setting within range and shown in
// its menu caption; a setting chosen while the file could not be read keeps
// its chosen value.
void TakeFileText(Settings& settings, std::string text, Toolkit& toolkit) {
  for (const SettingKind& kind : kSettingKinds) {
    std::int16_t value = ReadSetting(text, kind.position);
    if (value > kMaxSettingValue) value = kind.outOfRangeValue;
    if (ChosenUnread(settings, kind)) value = ReadSetting(settings.text, kind.position);
    toolkit.SetMenuCaption(kind.menu, SettingCaption(kind, value));
    WriteSetting(text, kind.position, static_cast<std::uint8_t>(value));
  }
  settings.text = std::move(text);
  settings.chosenUnread.clear();
}

void ReportUnreadFile(const Settings& settings, Toolkit& toolkit) {
  toolkit.ShowMessage(
      "The settings file could not be read, so the default settings apply. Save reads it again, and replaces it "
      "only once it can be read.\n" +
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
  FileText read = ReadFileText(SettingsFilePath(settings), files);
  settings.readFailure = std::move(read.failure);
  settings.chosenUnread.clear();
  TakeFileText(settings, std::move(read.text), toolkit);
  if (settings.readFailure) ReportUnreadFile(settings, toolkit);
}

void ChooseSetting(Settings& settings, const SettingKind& kind, std::uint8_t value, Toolkit& toolkit) {
  WriteSetting(settings.text, kind.position, value);
  toolkit.SetMenuCaption(kind.menu, SettingCaption(kind, value));
  if (settings.readFailure && !ChosenUnread(settings, kind)) settings.chosenUnread.push_back(kind.position);
}

WriteResult SaveSettings(Settings& settings, FileStore& files, Toolkit& toolkit) {
  const std::string path = SettingsFilePath(settings);
  if (settings.readFailure) {
    FileText read = ReadFileText(path, files);
    if (read.failure) {
      settings.readFailure = read.failure;
      return {false, "The file could not be read, and replacing it would lose what it holds. " + *read.failure};
    }
    settings.readFailure.reset();
    TakeFileText(settings, std::move(read.text), toolkit);
  }
  return files.ReplaceFile(path, settings.text);
}

}  // namespace gw
