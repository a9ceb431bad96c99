// The settings file as its owner and folder allow it: a file that can be
// read is read, whatever else is denied; a file that is there but cannot be
// read is reported once at start-up and replaced only once a Save could read
// it again; a Save that is refused says why and leaves the file's bytes as
// they were, while the value chosen applies all the same.
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"
#include "settings/settings_editor.h"
#include "settings/settings_file.h"

namespace gw {
namespace {

using fake::FilePermissions;

struct PermissionCase {
  const char* name;
  bool present;                 // the file is there at start-up
  FilePermissions permissions;  // {readable, writable, replaceable}
  int loadedSpeed;              // 60 as stored, 95 as the defaults
  bool reportedAtStart;         // a message names the file and the reason
  bool saves;
};
void PrintTo(const PermissionCase& c, std::ostream* out) { *out << c.name; }

constexpr PermissionCase kPermissionCases[] = {
    {"Writable", true, {true, true, true}, 60, false, true},
    {"ReadOnly", true, {true, false, true}, 60, false, false},
    {"ReadOnlyInReadOnlyFolder", true, {true, false, false}, 60, false, false},
    {"InReadOnlyFolder", true, {true, true, false}, 60, false, false},
    {"Unreadable", true, {false, true, true}, 95, true, false},
    {"UnreadableReadOnly", true, {false, false, true}, 95, true, false},
    {"UnreadableInReadOnlyFolder", true, {false, true, false}, 95, true, false},
    {"MissingInReadOnlyFolder", false, {true, true, false}, 95, false, false},
};

class SettingsPermissionTest : public testing::TestWithParam<PermissionCase> {
 protected:
  SettingsPermissionTest() {
    stored = std::string(kSettingsTextLength, '\x21');
    WriteSetting(stored, kSettingPositions.speed, 60);
    settings.folder = files.programFolder;
    if (GetParam().present) files.files[Path()] = stored;
    files.permissions[Path()] = GetParam().permissions;
  }

  std::string Path() const { return SettingsFilePath(settings); }
  std::optional<std::string> File() const {
    const auto it = files.files.find(Path());
    return it == files.files.end() ? std::nullopt : std::optional(it->second);
  }
  void ExpectNamesFileAndReason(const fake::FakeMessage& message) const {
    EXPECT_NE(message.text.find(Path()), std::string::npos) << message.text;
    EXPECT_NE(message.text.find(files.failReason), std::string::npos) << message.text;
  }

  fake::FakeFiles files;
  fake::FakeClock clock;
  fake::FakeToolkit toolkit{clock};
  Settings settings;
  std::string stored;
};

TEST_P(SettingsPermissionTest, LoadsWhatCanBeReadAndNeverLosesTheFile) {
  const PermissionCase& c = GetParam();
  LoadSettings(settings, files, toolkit);
  EXPECT_EQ(ReadSetting(settings.text, kSettingPositions.speed), c.loadedSpeed);
  EXPECT_EQ(toolkit.MenuCaption(MenuItem::mnuSpeed), "Speed  " + std::to_string(c.loadedSpeed));
  ASSERT_EQ(toolkit.messages.size(), c.reportedAtStart ? 1u : 0u);
  if (c.reportedAtStart) ExpectNamesFileAndReason(toolkit.messages[0]);
  const std::optional<std::string> before = File();
  EXPECT_EQ(before, c.present ? std::optional(stored) : std::nullopt);

  SettingsEdit edit;
  ASSERT_TRUE(BeginEditing(edit, settings, toolkit, MenuItem::mnuSpeed));
  EXPECT_EQ(toolkit.LabelText(Label::lblInfo), std::to_string(c.loadedSpeed));
  toolkit.SetScrollValue(40);
  mnuSave_Click(edit, settings, files, toolkit);

  if (c.saves) {
    EXPECT_EQ(toolkit.LabelText(Label::lblInfo), "Speed saved");
    EXPECT_EQ(File(), settings.text);
    return;
  }
  EXPECT_EQ(toolkit.LabelText(Label::lblInfo), "Speed not saved");
  ASSERT_FALSE(toolkit.messages.empty());
  ExpectNamesFileAndReason(toolkit.messages.back());
  EXPECT_EQ(File(), before);
  EXPECT_EQ(ReadSetting(settings.text, kSettingPositions.speed), 40);
  EXPECT_EQ(toolkit.MenuCaption(MenuItem::mnuSpeed), "Speed  40");
}

INSTANTIATE_TEST_SUITE_P(Permissions, SettingsPermissionTest, testing::ValuesIn(kPermissionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that could not be read at start-up (another program held it, or its
// owner let nobody read it) and what became of it by a later Save. It holds
// Speed 60, Frequency 27 (1:00) and Duration 50; Speed 40 was chosen while it
// could still not be read, Duration 10 at the later Save. A Save reads such a
// file again first: once it can, the file's settings come into effect but for
// those chosen meanwhile, and only then is the file replaced.
struct LaterSaveCase {
  const char* name;
  void (*change)(fake::FakeFiles& files, const std::string& path);
  bool saves;
  bool storedTextRead;  // in effect afterwards: the file's text, else the defaults, with the choices
  const char* frequencyCaption;
};
void PrintTo(const LaterSaveCase& c, std::ostream* out) { *out << c.name; }

const LaterSaveCase kLaterSaveCases[] = {
    {"StillUnreadable", [](fake::FakeFiles&, const std::string&) {}, false, false, "Frequency  0:00"},
    {"ReadableAgain", [](fake::FakeFiles& files, const std::string& path) { files.permissions.erase(path); }, true,
     true, "Frequency  1:00"},
    {"ReadableButReadOnly",
     [](fake::FakeFiles& files, const std::string& path) {
       files.permissions[path] = {true, false, true};
     },
     false, true, "Frequency  1:00"},
    {"ReadableAndCutShort",
     [](fake::FakeFiles& files, const std::string& path) {
       files.permissions.erase(path);
       files.files[path].resize(10);
     },
     true, false, "Frequency  0:00"},
    {"GoneAndItsFolderWritable",
     [](fake::FakeFiles& files, const std::string& path) {
       files.permissions.erase(path);
       files.files.erase(path);
     },
     true, false, "Frequency  0:00"},
};

class LaterSaveTest : public testing::TestWithParam<LaterSaveCase> {
 protected:
  LaterSaveTest() {
    stored = std::string(kSettingsTextLength, '\x21');
    WriteSetting(stored, kSettingPositions.speed, 60);
    WriteSetting(stored, kSettingPositions.frequency, 27);
    WriteSetting(stored, kSettingPositions.duration, 50);
    settings.folder = files.programFolder;
    files.files[Path()] = stored;
    files.permissions[Path()].readable = false;
  }

  std::string Path() const { return SettingsFilePath(settings); }
  std::optional<std::string> File() const {
    const auto it = files.files.find(Path());
    return it == files.files.end() ? std::nullopt : std::optional(it->second);
  }
  void ChooseAndSave(MenuItem item, int value) {
    ASSERT_TRUE(BeginEditing(edit, settings, toolkit, item));
    toolkit.SetScrollValue(value);
    mnuSave_Click(edit, settings, files, toolkit);
  }
  static std::string WithChoices(std::string text, int frequency) {
    WriteSetting(text, kSettingPositions.speed, 40);
    WriteSetting(text, kSettingPositions.frequency, static_cast<std::uint8_t>(frequency));
    WriteSetting(text, kSettingPositions.duration, 10);
    return text;
  }

  fake::FakeFiles files;
  fake::FakeClock clock;
  fake::FakeToolkit toolkit{clock};
  Settings settings;
  SettingsEdit edit;
  std::string stored;
};

TEST_P(LaterSaveTest, ReadsTheFileAgainAndReplacesItOnlyOnceRead) {
  const LaterSaveCase& c = GetParam();
  LoadSettings(settings, files, toolkit);
  ASSERT_EQ(toolkit.messages.size(), 1u);
  EXPECT_EQ(toolkit.messages[0].text,
            "The settings file could not be read, so the default settings apply. Save reads it again, and replaces it "
            "only once it can be read.\n" +
                Path() + "\nAccess is denied.");

  // Still unreadable: the value applies, the file stays.
  ChooseAndSave(MenuItem::mnuSpeed, 40);
  EXPECT_EQ(toolkit.LabelText(Label::lblInfo), "Speed not saved");
  ASSERT_EQ(toolkit.messages.size(), 2u);
  EXPECT_EQ(toolkit.messages[1].text,
            "Speed 40 applies from now on, but was not saved: the settings file is unchanged.\n" + Path() +
                "\nThe file could not be read, and replacing it would lose what it holds. Access is denied.");
  EXPECT_EQ(ReadSetting(settings.text, kSettingPositions.speed), 40);
  EXPECT_EQ(toolkit.MenuCaption(MenuItem::mnuSpeed), "Speed  40");
  EXPECT_EQ(File(), stored);

  c.change(files, Path());
  const std::optional<std::string> before = File();
  ChooseAndSave(MenuItem::mnuDuration, 10);

  const std::string inEffect = c.storedTextRead ? WithChoices(stored, 27) : WithChoices(std::string(1024, '\xFF'), 0);
  EXPECT_EQ(settings.text, inEffect);
  EXPECT_EQ(toolkit.MenuCaption(MenuItem::mnuSpeed), "Speed  40");
  EXPECT_EQ(toolkit.MenuCaption(MenuItem::mnuFrequency), c.frequencyCaption);
  EXPECT_EQ(toolkit.MenuCaption(MenuItem::mnuDuration), "Duration  0:13");
  if (c.saves) {
    EXPECT_EQ(toolkit.LabelText(Label::lblInfo), "Duration saved");
    EXPECT_EQ(toolkit.messages.size(), 2u);
    EXPECT_EQ(File(), inEffect);
    return;
  }
  EXPECT_EQ(toolkit.LabelText(Label::lblInfo), "Duration not saved");
  ASSERT_EQ(toolkit.messages.size(), 3u);
  EXPECT_NE(toolkit.messages[2].text.find(files.failReason), std::string::npos) << toolkit.messages[2].text;
  EXPECT_EQ(File(), before);
}

INSTANTIATE_TEST_SUITE_P(UnreadAtStart, LaterSaveTest, testing::ValuesIn(kLaterSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gw
