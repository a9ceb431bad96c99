// The settings file going wrong while the whole program runs: the program
// keeps playing with the settings it holds, Save still stores them whole,
// and a Save that cannot write says so and loses nothing.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/turn.h"
#include "tests/reliability/playing_program.h"

namespace gw {
namespace {

using test::PlayingProgram;

constexpr std::int32_t kPlayMs = 5000;

// Something another program does to the settings file while this one plays.
struct FileChange {
  const char* name;
  void (*apply)(fake::FakeFiles& files, const std::string& path);
};
void PrintTo(const FileChange& c, std::ostream* out) { *out << c.name; }

class SettingsFileChangedTest : public PlayingProgram, public testing::WithParamInterface<FileChange> {};

TEST_P(SettingsFileChangedTest, PlayGoesOnWithTheHeldSettingsAndSaveStoresThemWhole) {
  StartStop();
  program.Run(2000);
  ASSERT_FALSE(ClickDelaysSince(0).empty());

  GetParam().apply(fake.files, program.SettingsPath());
  const std::int32_t changed = program.Now();
  program.Run(kPlayMs);

  // Still Speed 100 and no snoozes: every click in the same tick as its text,
  // about one turn per settle time (500 ms) and the next tick.
  const std::vector<std::int32_t> delays = ClickDelaysSince(changed);
  EXPECT_GE(delays.size(), static_cast<std::size_t>(kPlayMs / 600));
  for (std::int32_t delay : delays) EXPECT_EQ(delay, 0);
  EXPECT_EQ(fake.toolkit.MenuCaption(MenuItem::mnuSpeed), "Speed  100");
  EXPECT_EQ(fake.toolkit.MenuCaption(MenuItem::mnuFrequency), "Frequency  0:00");
  EXPECT_EQ(fake.files.replaceCalls, 0);  // playing never writes the file

  StartStop();
  EditAndSave(MenuItem::mnuDuration, 5);
  EXPECT_EQ(program.Info(), "Duration saved");
  EXPECT_TRUE(fake.toolkit.messages.empty());
  EXPECT_EQ(StoredFile(), WithSetting(SettingsFile(), kSettingPositions.duration, 5));
}

INSTANTIATE_TEST_SUITE_P(
    WhilePlaying, SettingsFileChangedTest,
    testing::Values(
        FileChange{"Vanished", [](fake::FakeFiles& files, const std::string& path) { files.files.erase(path); }},
        // Speed 0 and a snooze of an hour about every second, had they been read.
        FileChange{"RewrittenWithOtherSettings",
                   [](fake::FakeFiles& files, const std::string& path) {
                     files.files[path] = test::Program::SettingsFile({0, 1, 100});
                   }},
        FileChange{"CutShort", [](fake::FakeFiles& files, const std::string& path) { files.files[path].resize(10); }},
        FileChange{"Unreadable",
                   [](fake::FakeFiles& files, const std::string& path) { files.permissions[path].readable = false; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The settings file cannot be written at Save: locked by another program, or
// gone from a folder that has become read-only. The value chosen applies to
// play all the same.
struct SaveFault {
  const char* name;
  bool fileVanishes;
};
void PrintTo(const SaveFault& c, std::ostream* out) { *out << c.name; }

class SaveFaultTest : public PlayingProgram, public testing::WithParamInterface<SaveFault> {};

TEST_P(SaveFaultTest, UserIsToldAndPlayGoesOnWithTheChosenValue) {
  StartStop();
  program.Run(2000);
  StartStop();
  if (GetParam().fileVanishes) fake.files.files.erase(program.SettingsPath());
  fake.files.permissions[program.SettingsPath()].replaceable = false;

  EditAndSave(MenuItem::mnuSpeed, 40);
  EXPECT_EQ(program.Info(), "Speed not saved");
  ASSERT_EQ(fake.toolkit.messages.size(), 1u);
  EXPECT_NE(fake.toolkit.messages[0].text.find(program.SettingsPath()), std::string::npos);
  EXPECT_NE(fake.toolkit.messages[0].text.find(fake.files.failReason), std::string::npos);
  EXPECT_EQ(fake.toolkit.MenuCaption(MenuItem::mnuSpeed), "Speed  40");
  EXPECT_EQ(FileExists(), !GetParam().fileVanishes);
  if (FileExists()) {
    EXPECT_EQ(StoredFile(), SettingsFile());
  }

  // The window is back to normal and play resumes at Speed 40: every click
  // waits at least the shortest turn delay of that Speed after its text.
  EXPECT_TRUE(fake.toolkit.MenuEnabled(MenuItem::mnuStart));
  StartStop();
  const std::int32_t resumed = program.Now();
  program.Run(kPlayMs);
  const std::vector<std::int32_t> delays = ClickDelaysSince(resumed);
  ASSERT_FALSE(delays.empty());
  for (std::int32_t delay : delays) EXPECT_GE(delay, TurnDelay(40, 0.0f));
  StartStop();

  // Once the file can be written again, the next Save stores everything.
  fake.files.permissions.clear();
  EditAndSave(MenuItem::mnuSpeed, 40);
  EXPECT_EQ(program.Info(), "Speed saved");
  EXPECT_EQ(StoredFile(), WithSetting(SettingsFile(), kSettingPositions.speed, 40));
}

INSTANTIATE_TEST_SUITE_P(AtSave, SaveFaultTest,
                         testing::Values(SaveFault{"FileLocked", false}, SaveFault{"FileGoneFolderReadOnly", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gw
