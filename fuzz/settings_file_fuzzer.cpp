// The settings loader on any settings file: any content and length, the file
// missing, its length or its content unreadable. Input: one byte of switches
// (1 no file, 2 the probe fails, 4 the read fails), then the file's content.
//
// Whatever the file holds, the settings text comes out 1024 characters long,
// equal to the file (or to the defaults) except for settings put back in
// range, each setting shown in its menu caption; loading never writes the
// file; and what Save writes loads back unchanged.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_files.h"
#include "platform/fake/fake_toolkit.h"
#include "settings/setting_table.h"
#include "settings/settings_file.h"

namespace gw::fuzz {
namespace {

enum Switch : std::uint8_t { kNoFile = 1, kProbeFails = 2, kReadFails = 4 };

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
  Settings settings{files.programFolder, {}};
  const std::string path = SettingsFilePath(settings);
  const bool present = (switches & kNoFile) == 0;
  if (present) files.files[path] = file;
  files.failProbe = (switches & kProbeFails) != 0;
  files.failRead = (switches & kReadFails) != 0;

  LoadSettings(settings, files, toolkit);

  GW_FUZZ_CHECK(settings.text == ExpectedText(file, present && !files.failProbe && !files.failRead));
  for (const SettingKind& kind : kSettingKinds) {
    const std::int16_t value = ReadSetting(settings.text, kind.position);
    GW_FUZZ_CHECK(value >= 0 && value <= kMaxSettingValue);
    GW_FUZZ_CHECK(toolkit.MenuCaption(kind.menu) == SettingCaption(kind, value));
  }
  // Loading only ever creates a missing file, empty.
  GW_FUZZ_CHECK(files.replaceCalls == 0);
  const auto stored = files.files.find(path);
  if (present) {
    GW_FUZZ_CHECK(stored != files.files.end() && stored->second == file);
  } else if (files.failProbe) {
    GW_FUZZ_CHECK(stored == files.files.end());
  } else {
    GW_FUZZ_CHECK(stored != files.files.end() && stored->second.empty());
  }

  files.failProbe = false;
  files.failRead = false;
  GW_FUZZ_CHECK(SaveSettingsFile(settings, files).ok);
  Settings reloaded{settings.folder, {}};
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
