/*
 * Tests loading, clamping and saving of the 1024-byte settings file through a fake platform, plus
 * the one-character ReadSetting and WriteSetting accessors. Loading ignores any file whose length
 * is not exactly 1024 and falls back to defaults. It accepts any 1024-byte file while replacing
 * out-of-range settings, sets the three menu captions and never writes. Save writes the whole text
 * through one replace and leaves the file as it was when that fails.
 */
#include "settings/settings_file.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"

namespace gw {
namespace {

// Zero-based indexes into the text for Speed, Frequency and Duration; the one-based positions in
// kSettingPositions name the same characters.
constexpr std::size_t kSpeedOffset = 33;
constexpr std::size_t kFrequencyOffset = 323;
constexpr std::size_t kDurationOffset = 327;

// Every byte value, and none equal to its neighbours, so a shifted or
// rewritten byte shows.
std::string PatternFile(std::size_t length) {
  std::string bytes(length, '\0');
  // The step 7 shares no factor with 256, so each run of 256 bytes holds every value once and
  // neighbours differ by 7.
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>((i * 7 + 3) % 256);
  return bytes;
}

std::string WithSettings(std::string bytes, int speed, int frequency, int duration) {
  bytes[kSpeedOffset] = static_cast<char>(speed);
  bytes[kFrequencyOffset] = static_cast<char>(frequency);
  bytes[kDurationOffset] = static_cast<char>(duration);
  return bytes;
}

class SettingsFileTest : public ::testing::Test {
 protected:
  SettingsFileTest() { settings.folder = platform.files.programFolder; }

  std::string Path() const { return platform.files.programFolder + "Marrowvane.sav"; }
  void Load() { LoadSettings(settings, platform.files, platform.toolkit); }
  std::string Caption(MenuItem item) { return platform.toolkit.MenuCaption(item); }

  fake::FakePlatform platform;
  Settings settings;
};

TEST_F(SettingsFileTest, PathIsInTheProgramFolder) {
  EXPECT_EQ(SettingsFilePath(settings), "C:\\Games\\Gemwright\\Marrowvane.sav");
}

// Files that are not exactly 1024 bytes are ignored whole.
struct IgnoredFileCase {
  const char* name;
  std::optional<std::size_t> length;  // none: no file at all
};

class IgnoredFileTest : public SettingsFileTest, public ::testing::WithParamInterface<IgnoredFileCase> {};

TEST_P(IgnoredFileTest, GivesDefaultsAndLeavesTheFileAsItWas) {
  // In-range settings where the file is long enough to hold them, so that a
  // file wrongly accepted would show.
  std::string before = PatternFile(GetParam().length.value_or(0));
  // Files too short to reach index 327 keep the bare pattern.
  if (before.size() > kDurationOffset) before = WithSettings(before, 50, 50, 50);
  // The Missing case adds no file; its expected content is the empty string, which matches what
  // probing creates.
  if (GetParam().length) platform.files.files[Path()] = before;
  Load();

  // Defaults fill every byte with 0xFF, then set Speed to 95 and both snooze levels to 0.
  std::string defaults(1024, '\xFF');
  defaults[kSpeedOffset] = 95;
  defaults[kFrequencyOffset] = 0;
  defaults[kDurationOffset] = 0;
  EXPECT_EQ(settings.text, defaults);
  EXPECT_EQ(Caption(MenuItem::mnuSpeed), "Speed  95");
  EXPECT_EQ(Caption(MenuItem::mnuFrequency), "Frequency  0:00");
  EXPECT_EQ(Caption(MenuItem::mnuDuration), "Duration  0:00");
  // Probing creates a missing file empty; a wrong-length one stays until Save.
  ASSERT_EQ(platform.files.files.count(Path()), 1u);
  EXPECT_EQ(platform.files.files[Path()], before);
  // Zero replace calls shows that loading did not write the file back.
  EXPECT_EQ(platform.files.replaceCalls, 0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, IgnoredFileTest,
                         ::testing::Values(IgnoredFileCase{"Missing", std::nullopt}, IgnoredFileCase{"Empty", 0},
                                           IgnoredFileCase{"Short1023", 1023}, IgnoredFileCase{"Long1025", 1025},
                                           IgnoredFileCase{"Double2048", 2048}),
                         [](const auto& info) { return std::string(info.param.name); });

// A 1024-byte file is accepted whatever it holds; out-of-range settings are
// replaced, Speed by 95 and the snooze levels by 0.
struct ValueCase {
  int speedByte, frequencyByte, durationByte;
  int speed, frequency, duration;
  const char* speedCaption;
  const char* frequencyCaption;
  const char* durationCaption;
};

class SettingValuesTest : public SettingsFileTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SettingValuesTest, ClampsAndShowsEachSetting) {
  const ValueCase& c = GetParam();
  const std::string file = WithSettings(PatternFile(1024), c.speedByte, c.frequencyByte, c.durationByte);
  platform.files.files[Path()] = file;
  Load();

  EXPECT_EQ(ReadSetting(settings.text, kSettingPositions.speed), c.speed);
  EXPECT_EQ(ReadSetting(settings.text, kSettingPositions.frequency), c.frequency);
  EXPECT_EQ(ReadSetting(settings.text, kSettingPositions.duration), c.duration);
  EXPECT_EQ(Caption(MenuItem::mnuSpeed), c.speedCaption);
  EXPECT_EQ(Caption(MenuItem::mnuFrequency), c.frequencyCaption);
  EXPECT_EQ(Caption(MenuItem::mnuDuration), c.durationCaption);
  // Everything but the three settings stays exactly as read.
  EXPECT_EQ(settings.text, WithSettings(file, c.speed, c.frequency, c.duration));
  EXPECT_EQ(platform.files.files[Path()], file);  // loading never writes the file
}

// Values from 0 to 100 are kept as read, and anything above is replaced: 150 becomes Speed 95 and
// 101 becomes 0 for the levels. Bytes 128 and 200 are also replaced rather than kept, which shows
// they are read as unsigned and not as negative chars.
INSTANTIATE_TEST_SUITE_P(
    Bytes, SettingValuesTest,
    ::testing::Values(ValueCase{150, 101, 100, 95, 0, 100, "Speed  95", "Frequency  0:00", "Duration  59:59"},
                      ValueCase{0, 0, 0, 0, 0, 0, "Speed  0", "Frequency  0:00", "Duration  0:00"},
                      ValueCase{100, 100, 100, 100, 100, 100, "Speed  100", "Frequency  59:59", "Duration  59:59"},
                      ValueCase{101, 101, 101, 95, 0, 0, "Speed  95", "Frequency  0:00", "Duration  0:00"},
                      ValueCase{255, 255, 255, 95, 0, 0, "Speed  95", "Frequency  0:00", "Duration  0:00"},
                      ValueCase{128, 200, 127, 95, 0, 0, "Speed  95", "Frequency  0:00", "Duration  0:00"},
                      ValueCase{7, 27, 50, 7, 27, 50, "Speed  7", "Frequency  1:00", "Duration  4:06"}));

TEST_F(SettingsFileTest, SaveWritesTheWholeTextAsIs) {
  const std::string file = WithSettings(PatternFile(1024), 60, 27, 10);
  platform.files.files[Path()] = file;
  Load();
  // Only Speed changes in memory before saving, so the file should differ from what was loaded
  // only at index 33.
  WriteSetting(settings.text, kSettingPositions.speed, 80);

  const WriteResult result = SaveSettings(settings, platform.files, platform.toolkit);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(platform.files.files[Path()], WithSettings(file, 80, 27, 10));
}

TEST_F(SettingsFileTest, SaveFromDefaultsWritesByte255Elsewhere) {
  Load();
  ASSERT_TRUE(SaveSettings(settings, platform.files, platform.toolkit).ok);
  // No file was loaded, so the saved text is the defaults: 0xFF everywhere except the three
  // settings.
  EXPECT_EQ(platform.files.files[Path()], WithSettings(std::string(1024, '\xFF'), 95, 0, 0));
}

// (The settings in memory are the editor's to keep: see its failed Save.)
TEST_F(SettingsFileTest, FailedSaveKeepsTheFileAndSaysWhy) {
  const std::string file = WithSettings(PatternFile(1024), 60, 27, 10);
  platform.files.files[Path()] = file;
  Load();
  WriteSetting(settings.text, kSettingPositions.duration, 99);
  // Duration was changed in memory, and the failed Save must not carry it, or anything else, into
  // the file.
  platform.files.permissions[Path()].replaceable = false;

  const WriteResult result = SaveSettings(settings, platform.files, platform.toolkit);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.reason, "Access is denied.");
  EXPECT_EQ(platform.files.files[Path()], file);
}

TEST(SettingsText, ReadsAndWritesOneCharacterByPosition) {
  std::string text = PatternFile(1024);
  WriteSetting(text, 1, 200);
  // Positions 1 and 1024 are the first and last characters, indexes 0 and 1023, as the unchanged
  // middle substring shows.
  WriteSetting(text, 1024, 0);
  EXPECT_EQ(ReadSetting(text, 1), 200);  // read as unsigned, not -56
  EXPECT_EQ(ReadSetting(text, 1024), 0);
  EXPECT_EQ(text.size(), 1024u);
  EXPECT_EQ(text.substr(1, 1022), PatternFile(1024).substr(1, 1022));
}

TEST(SettingsText, PositionOutsideTheTextThrows) {
  std::string text(1024, 'x');
  EXPECT_THROW(ReadSetting(text, 0), std::out_of_range);
  EXPECT_THROW(ReadSetting(text, 1025), std::out_of_range);
  EXPECT_THROW(WriteSetting(text, 0, 1), std::out_of_range);
  // The throwing write leaves the text untouched.
  EXPECT_EQ(text, std::string(1024, 'x'));
}

}  // namespace
}  // namespace gw
