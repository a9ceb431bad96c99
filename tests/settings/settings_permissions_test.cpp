// The settings file as its owner and folder allow it: a file that can be
// read is read, whatever else is denied; a file that is there but cannot be
// read is reported once at start-up and never replaced; a Save that is
// refused says why and leaves the file's bytes as they were.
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
  EXPECT_EQ(ReadSetting(settings.text, kSettingPositions.speed), c.loadedSpeed);
}

INSTANTIATE_TEST_SUITE_P(Permissions, SettingsPermissionTest, testing::ValuesIn(kPermissionCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gw
