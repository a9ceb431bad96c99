/*
 * Drives the settings editor through a fake platform as a user would: menu choices and scroll
 * moves pass through the fake toolkit to an EditingWindow, which calls BeginEditing, scrBar_Change
 * or mnuSave_Click on the SettingsEdit it keeps. Each test starts from a loaded 1024-byte file
 * with known Speed, Frequency and Duration bytes and an idle window. It then checks labels,
 * colours, menu visibility, window height, the settings text and the file that Save leaves behind.
 * Editing must begin before the scroll bar has any effect, and Save ends it.
 */
#include "settings/settings_editor.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"
#include "settings/settings_file.h"
#include "settings/theme.h"

namespace gw {
namespace {

// The window's events routed to the editing commands, as the main window
// routes them.
class EditingWindow final : public WindowEvents {
 public:
  EditingWindow(fake::FakePlatform& platform, Settings& settings) : platform_(platform), settings_(settings) {}

  // Save is routed on its own; every other item goes to BeginEditing, which does nothing for items
  // that name no setting.
  void OnMenu(MenuItem item) override {
    if (item == MenuItem::mnuSave) {
      mnuSave_Click(edit, settings_, platform_.files, platform_.toolkit);
    } else {
      BeginEditing(edit, settings_, platform_.toolkit, item);
    }
  }
  void OnScrollChange() override { scrBar_Change(edit, platform_.toolkit); }
  void OnTimer(Timer) override {}
  void OnClose() override {}

  // Public so that tests can read EditedSetting, the one-based position of the setting being
  // edited, which is 0 before any edit.
  SettingsEdit edit;

 private:
  fake::FakePlatform& platform_;
  Settings& settings_;
};

class SettingsEditorTest : public ::testing::Test {
 protected:
  SettingsEditorTest() {
    // Zero-based indexes 33, 323 and 327 hold the three settings; as one-based positions, the way
    // EditedSetting reports them, they are 34, 324 and 328.
    std::string file(1024, '\x11');
    file[33] = 95;   // Speed
    file[323] = 50;  // Frequency
    file[327] = 10;  // Duration
    platform.files.files[Path()] = file;
    settings.folder = platform.files.programFolder;
    LoadSettings(settings, platform.files, toolkit);
    ApplyTheme(toolkit, kNormalColour);
    toolkit.SetMenuEnabled(MenuItem::mnuOptions, true);
    toolkit.SetMenuEnabled(MenuItem::mnuStart, true);
    // Routes ChooseMenu and scroll changes to the window, so tests act only through the toolkit.
    toolkit.SetEvents(&window);
    // Taken last, after loading, theming and menu enabling, because ExpectIdleWindow and the
    // height tests compare against it.
    idleHeight = toolkit.windowHeight;
  }

  std::string Path() const { return platform.files.programFolder + "Marrowvane.sav"; }
  std::string Label(gw::Label label) { return toolkit.LabelText(label); }
  // Reads a file byte as 0 to 255; at() throws if the file is not longer than the offset.
  int FileByte(std::size_t offset) { return static_cast<unsigned char>(platform.files.files[Path()].at(offset)); }

  // The state that both a fresh window and a finished Save must show: original height, empty
  // option and explanation labels, normal colours, Options and Start shown, Save hidden and the
  // scroll bar off.
  void ExpectIdleWindow() {
    EXPECT_EQ(toolkit.windowHeight, idleHeight);
    EXPECT_EQ(Label(Label::lblOption), "");
    EXPECT_EQ(Label(Label::lblTalk), "");
    EXPECT_EQ(toolkit.background, kNormalColour);
    EXPECT_EQ(toolkit.textColour, Rgb(0, 0, 0));
    EXPECT_TRUE(toolkit.MenuVisible(MenuItem::mnuOptions));
    EXPECT_TRUE(toolkit.MenuVisible(MenuItem::mnuStart));
    EXPECT_FALSE(toolkit.MenuVisible(MenuItem::mnuSave));
    EXPECT_FALSE(toolkit.scrollEnabled);
  }

  fake::FakePlatform platform;
  fake::FakeToolkit& toolkit = platform.toolkit;
  Settings settings;
  EditingWindow window{platform, settings};
  int idleHeight = 0;
};

TEST_F(SettingsEditorTest, OpeningSpeedShowsItsValueNameAndExplanation) {
  ASSERT_TRUE(toolkit.ChooseMenu(MenuItem::mnuSpeed));

  // Speed's byte at index 33 is position 34.
  EXPECT_EQ(window.edit.EditedSetting, 34);
  EXPECT_EQ(toolkit.ScrollValue(), 95);
  EXPECT_EQ(Label(Label::lblInfo), "95");
  EXPECT_EQ(Label(Label::lblOption), "Speed");
  EXPECT_EQ(toolkit.background, kEditingColour);
  EXPECT_EQ(toolkit.textColour, Rgb(0, 0, 0));
  EXPECT_FALSE(toolkit.MenuVisible(MenuItem::mnuStart));
  EXPECT_FALSE(toolkit.MenuVisible(MenuItem::mnuOptions));
  EXPECT_TRUE(toolkit.MenuVisible(MenuItem::mnuSave));
  EXPECT_TRUE(toolkit.scrollEnabled);
  const int explanationHeight = toolkit.LabelHeight(Label::lblTalk);
  EXPECT_GT(explanationHeight, 13);  // several lines
  // Editing grows the window by the explanation's height plus a fixed 50.
  EXPECT_EQ(toolkit.windowHeight, idleHeight + explanationHeight + 50);
}

struct ExplanationCase {
  MenuItem item;
  const char* caption;
  const char* explanation;
};

class ExplanationTest : public SettingsEditorTest, public ::testing::WithParamInterface<ExplanationCase> {};

TEST_P(ExplanationTest, NamesTheWindowByItsCaptionOfTheMoment) {
  // The caption is set after loading, so the explanation is built from the caption at the moment
  // editing opens.
  toolkit.caption = GetParam().caption;
  ASSERT_TRUE(toolkit.ChooseMenu(GetParam().item));
  EXPECT_EQ(Label(Label::lblTalk), GetParam().explanation);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ExplanationTest,
    ::testing::Values(
        ExplanationCase{MenuItem::mnuSpeed, "Gemwright",
                        "This setting controls the overall game Speed for everything Gemwright clicks. If you "
                        "are having any problems, lowering the Speed here could fix it. Please note that I "
                        "sometimes program for tomorrow's computers, so the fastest 100 Speed might not work "
                        "for everyone quite yet."},
        ExplanationCase{MenuItem::mnuFrequency, "Gemwright",
                        "Would you like Gemwright to completely stop clicking once in a while? I have included "
                        "an entire range of minutes (even seconds) to choose from. One great way to assist a "
                        "sluggish game's java is to pause very quickly every couple of seconds. Set this "
                        "Frequency option to force random breaks as often as you need them."},
        ExplanationCase{MenuItem::mnuDuration, "Gemwright",
                        "This option stores the actual number of minutes that the auto will stop and snoozy "
                        "for you. With nothing being clicked, it will appear that you have stepped away from "
                        "your machine for the Duration you specify here. Approximately how many minutes do "
                        "you want Gemwright to rest?"},
        ExplanationCase{MenuItem::mnuDuration, "Other",
                        "This option stores the actual number of minutes that the auto will stop and snoozy "
                        "for you. With nothing being clicked, it will appear that you have stepped away from "
                        "your machine for the Duration you specify here. Approximately how many minutes do "
                        "you want Other to rest?"}));

// Opening each setting, moving the scroll bar, and saving.
struct EditCase {
  MenuItem item;
  const char* name;
  std::size_t offset;
  const char* openDisplay;  // the value loaded: Speed 95, Frequency 50, Duration 10
  // moveTo is both the scroll value the user picks and the byte expected at offset after Save.
  int moveTo;
  const char* movedDisplay;
  const char* savedCaption;
};

class EditCycleTest : public SettingsEditorTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditCycleTest, ShowsMovesAndSavesTheValue) {
  const EditCase& c = GetParam();
  const std::string before = settings.text;
  ASSERT_TRUE(toolkit.ChooseMenu(c.item));
  EXPECT_EQ(Label(Label::lblInfo), c.openDisplay);
  EXPECT_EQ(Label(Label::lblOption), c.name);

  toolkit.UserScroll(c.moveTo);
  EXPECT_EQ(Label(Label::lblInfo), c.movedDisplay);

  ASSERT_TRUE(toolkit.ChooseMenu(MenuItem::mnuSave));
  EXPECT_EQ(Label(Label::lblInfo), std::string(c.name) + " saved");
  // After Save the menu caption becomes the name, two spaces and the display of the new value.
  EXPECT_EQ(toolkit.MenuCaption(c.item), c.savedCaption);
  ExpectIdleWindow();
  // Only the edited character changed, in memory and in the file alike.
  std::string expected = before;
  expected[c.offset] = static_cast<char>(c.moveTo);
  EXPECT_EQ(settings.text, expected);
  EXPECT_EQ(platform.files.files[Path()], expected);
}

// Frequency and Duration show their level as clock text through the level scale, so 50 gives 4:06,
// 10 gives 0:13, 27 gives 1:00 and 100 gives 59:59; Speed shows the raw number.
INSTANTIATE_TEST_SUITE_P(
    Settings, EditCycleTest,
    ::testing::Values(EditCase{MenuItem::mnuSpeed, "Speed", 33, "95", 37, "37", "Speed  37"},
                      EditCase{MenuItem::mnuSpeed, "Speed", 33, "95", 100, "100", "Speed  100"},
                      EditCase{MenuItem::mnuFrequency, "Frequency", 323, "4:06", 100, "59:59", "Frequency  59:59"},
                      EditCase{MenuItem::mnuFrequency, "Frequency", 323, "4:06", 0, "0:00", "Frequency  0:00"},
                      EditCase{MenuItem::mnuDuration, "Duration", 327, "0:13", 27, "1:00", "Duration  1:00"},
                      EditCase{MenuItem::mnuDuration, "Duration", 327, "0:13", 50, "4:06", "Duration  4:06"}));

TEST_F(SettingsEditorTest, SavingUnchangedValueStillWritesTheFile) {
  // With no file at all, Save still makes exactly one replace call and writes the whole text, even
  // though Speed stays 95.
  platform.files.files.clear();
  ASSERT_TRUE(toolkit.ChooseMenu(MenuItem::mnuSpeed));
  ASSERT_TRUE(toolkit.ChooseMenu(MenuItem::mnuSave));
  EXPECT_EQ(platform.files.replaceCalls, 1);
  EXPECT_EQ(platform.files.files[Path()], settings.text);
  EXPECT_EQ(Label(Label::lblInfo), "Speed saved");
  EXPECT_EQ(toolkit.MenuCaption(MenuItem::mnuSpeed), "Speed  95");
}

TEST_F(SettingsEditorTest, OpeningAtTheScrollBarsValueStillShowsIt) {
  toolkit.SetScrollValue(50);  // no change notification when opening at 50
  toolkit.SetLabelText(Label::lblInfo, "Paused");
  // Because the scroll bar raises no change here, BeginEditing must write the display itself
  // rather than rely on the change handler.
  ASSERT_TRUE(toolkit.ChooseMenu(MenuItem::mnuFrequency));
  EXPECT_EQ(Label(Label::lblInfo), "4:06");
}

TEST_F(SettingsEditorTest, ScrollingBeforeAnyEditShowsNothing) {
  toolkit.SetLabelText(Label::lblInfo, "Click Start to begin");
  // Any change this raises reaches scrBar_Change with nothing being edited, and the label must
  // stay as it was.
  toolkit.SetScrollValue(42);
  EXPECT_EQ(Label(Label::lblInfo), "Click Start to begin");
}

TEST_F(SettingsEditorTest, OtherMenuItemsDoNotBeginEditing) {
  for (MenuItem item : {MenuItem::mnuOptions, MenuItem::mnuGame, MenuItem::mnuSnoozy, MenuItem::mnuPicture,
                        MenuItem::mnuAbout, MenuItem::mnuQuit, MenuItem::mnuStart}) {
    // Called directly rather than through ChooseMenu, so each item is tried whether or not the
    // toolkit would offer it.
    EXPECT_FALSE(BeginEditing(window.edit, settings, toolkit, item));
  }
  EXPECT_EQ(window.edit.EditedSetting, 0);
  EXPECT_EQ(toolkit.windowHeight, idleHeight);
  EXPECT_EQ(toolkit.background, kNormalColour);
  EXPECT_FALSE(toolkit.MenuVisible(MenuItem::mnuSave));
}

TEST_F(SettingsEditorTest, WhileEditingOnlySaveCanBeChosen) {
  ASSERT_TRUE(toolkit.ChooseMenu(MenuItem::mnuDuration));
  // These choices are refused while editing, so the edited setting stays at Duration's position
  // 328.
  EXPECT_FALSE(toolkit.ChooseMenu(MenuItem::mnuSpeed));
  EXPECT_FALSE(toolkit.ChooseMenu(MenuItem::mnuStart));
  EXPECT_EQ(window.edit.EditedSetting, 328);
}

TEST_F(SettingsEditorTest, RepeatedEditsReturnToTheSameHeight) {
  // Choosing Speed again after the other settings shows that each Save restores the exact idle
  // height instead of adding growth.
  for (MenuItem item : {MenuItem::mnuSpeed, MenuItem::mnuFrequency, MenuItem::mnuDuration, MenuItem::mnuSpeed}) {
    ASSERT_TRUE(toolkit.ChooseMenu(item));
    // More than 50 above idle, because the explanation adds its own height on top.
    EXPECT_GT(toolkit.windowHeight, idleHeight + 50);
    ASSERT_TRUE(toolkit.ChooseMenu(MenuItem::mnuSave));
    EXPECT_EQ(toolkit.windowHeight, idleHeight);
  }
}

TEST_F(SettingsEditorTest, FailedSaveAppliesTheValueKeepsTheFileAndSaysSo) {
  const std::string file = platform.files.files[Path()];
  std::string applied = settings.text;
  applied[33] = 40;
  ASSERT_TRUE(toolkit.ChooseMenu(MenuItem::mnuSpeed));
  toolkit.UserScroll(40);
  // Makes the fake replace fail with an access-denied reason after the value has already been
  // moved to 40.
  platform.files.permissions[Path()].replaceable = false;
  ASSERT_TRUE(toolkit.ChooseMenu(MenuItem::mnuSave));

  EXPECT_EQ(Label(Label::lblInfo), "Speed not saved");
  ASSERT_EQ(toolkit.messages.size(), 1u);
  // The warning gives the setting and its value, then the settings file path and the failure
  // reason on separate lines.
  EXPECT_EQ(toolkit.messages[0].text,
            "Speed 40 applies from now on, but was not saved: the settings file is unchanged.\n" + Path() +
                "\nAccess is denied.");
  EXPECT_EQ(toolkit.messages[0].title, "Gemwright");
  EXPECT_EQ(toolkit.messages[0].icon, MessageIcon::Warning);
  // Play uses the value all the same; only the file keeps the old one.
  EXPECT_EQ(settings.text, applied);
  EXPECT_EQ(toolkit.MenuCaption(MenuItem::mnuSpeed), "Speed  40");
  EXPECT_EQ(platform.files.files[Path()], file);
  ExpectIdleWindow();

  // The next Save that succeeds stores the value then chosen.
  platform.files.permissions.clear();
  ASSERT_TRUE(toolkit.ChooseMenu(MenuItem::mnuSpeed));
  // Reopening starts from 40, the applied value, not the 95 still in the file.
  EXPECT_EQ(toolkit.ScrollValue(), 40);
  toolkit.UserScroll(45);
  ASSERT_TRUE(toolkit.ChooseMenu(MenuItem::mnuSave));
  EXPECT_EQ(Label(Label::lblInfo), "Speed saved");
  EXPECT_EQ(FileByte(33), 45);
  // Still one message, since a successful Save adds none.
  EXPECT_EQ(toolkit.messages.size(), 1u);
}

}  // namespace
}  // namespace gw
