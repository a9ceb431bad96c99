// The settings loader on any settings file: any content and length, the file
// missing, unreadable or read-only, its folder refusing new files, or no plain
// file under its name. Input: one byte of switches (1 no file, 2 the folder
// refuses, 4 unreadable, 8 read-only, 16 no plain file), then the file's
// content.
//
// Whatever the file holds, the settings text comes out 1024 characters long,
// equal to the file (or to the defaults) except for settings put back in
// range, each setting shown in its menu caption; a file that is there but
// unreadable is reported once and never replaced; loading never writes the
// file; a refused Save leaves it as it was; and what Save writes loads back
// unchanged.
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_files.h"
#include "platform/fake/fake_toolkit.h"
#include "settings/setting_table.h"
#include "settings/settings_file.h"

namespace gw::fuzz {
namespace {

enum Switch : std::uint8_t { kNoFile = 1, kFolderRefuses = 2, kUnreadable = 4, kReadOnly = 8, kNotPlainFile = 16 };

// The settings text the loader must give for the file as it was.
std::string ExpectedText(const std::string& file, bool readable) {
  std::string text = readable && file.size() == kSettingsTextLength ? file : std::string(kSettingsTextLength, '\xFF');
  for (const SettingKind& kind : kSettingKinds) {
    if (ReadSetting(text, kind.position) > kMaxSettingValue) WriteSetting(text, kind.position, kind.outOfRangeValue);
  }
  return text;
}

void CheckLoad(std::uint8_t switches, const std::string& file) {
  fake::FakeFiles files;
  fake::FakeClock clock;
  fake::FakeToolkit toolkit{clock};
  Settings settings;
  settings.folder = files.programFolder;
  const std::string path = SettingsFilePath(settings);
  const bool notPlain = (switches & kNotPlainFile) != 0;
  const bool present = (switches & kNoFile) == 0 && !notPlain;
  if (present) files.files[path] = file;
  const fake::FilePermissions allowed{(switches & kUnreadable) == 0, (switches & kReadOnly) == 0,
                                      (switches & kFolderRefuses) == 0, !notPlain};
  files.permissions[path] = allowed;
  const bool unread = notPlain || (present && !allowed.readable);

  LoadSettings(settings, files, toolkit);

  GW_FUZZ_CHECK(settings.text == ExpectedText(file, present && allowed.readable));
  for (const SettingKind& kind : kSettingKinds) {
    const std::int16_t value = ReadSetting(settings.text, kind.position);
    GW_FUZZ_CHECK(value >= 0 && value <= kMaxSettingValue);
    GW_FUZZ_CHECK(toolkit.MenuCaption(kind.menu) == SettingCaption(kind, value));
  }
  GW_FUZZ_CHECK(toolkit.messages.size() == (unread ? 1u : 0u));
  // Loading only ever creates a missing file, empty.
  GW_FUZZ_CHECK(files.replaceCalls == 0);
  const auto stored = files.files.find(path);
  if (present) {
    GW_FUZZ_CHECK(stored != files.files.end() && stored->second == file);
  } else if (!allowed.replaceable || notPlain) {
    GW_FUZZ_CHECK(stored == files.files.end());
  } else {
    GW_FUZZ_CHECK(stored != files.files.end() && stored->second.empty());
  }

  const std::optional<std::string> before = files.Exists(path) ? std::optional(files.files[path]) : std::nullopt;
  const bool mayReplace = !unread && allowed.replaceable && (!before || allowed.writable);
  const WriteResult saved = SaveSettings(settings, files, toolkit);
  GW_FUZZ_CHECK(saved.ok == mayReplace);
  if (!saved.ok) {
    GW_FUZZ_CHECK(!saved.reason.empty());
    GW_FUZZ_CHECK(files.Exists(path) == before.has_value() && (!before || files.files[path] == *before));
    return;
  }
  files.permissions.clear();
  Settings reloaded;
  reloaded.folder = settings.folder;
  LoadSettings(reloaded, files, toolkit);
  GW_FUZZ_CHECK(reloaded.text == settings.text);
}

}  // namespace
}  // namespace gw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  gw::fuzz::FuzzInput input(data, size);
  const std::uint8_t switches = input.Byte();
  gw::fuzz::CheckLoad(switches, std::string(input.Rest()));
  return 0;
}
