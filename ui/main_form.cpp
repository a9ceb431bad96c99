/*
 * MainForm routes the toolkit's window events. Menu commands go to the play driver, the settings
 * editor, the picture command or the About box, and each timer goes to its own driver handler.
 * State owns the settings, the settings edit in progress and the play driver, which is built with
 * a reference to those settings. Form_Load seeds the random source, fixes the program folder and
 * loads the settings that later commands use.
 */
#include "ui/main_form.h"

#include "driver/play_driver.h"
#include "engine/random.h"
#include "platform/status_texts.h"
#include "settings/settings_editor.h"
#include "settings/settings_file.h"
#include "settings/theme.h"
#include "ui/about.h"
#include "ui/snapshot.h"

namespace gw {

// The window-level state of the program.
struct MainForm::State {
  // settings is declared before driver, so it is built before the driver takes a reference to it
  // and is destroyed after the driver.
  State(const Platform& platform, RandomSource& random) : driver(platform, random, settings) {}

  Settings settings;
  SettingsEdit edit;
  PlayDriver driver;
};

MainForm::MainForm(const Platform& platform, RandomSource& random)
    : platform_(platform), random_(random), state_(std::make_unique<State>(platform, random)) {}

MainForm::~MainForm() = default;

void MainForm::Form_Load() {
  Toolkit& toolkit = platform_.toolkit;
  // The seed comes from the seconds since midnight, so runs started at different seconds draw
  // differently.
  random_.Seed(static_cast<std::uint64_t>(platform_.clock.SecondsSinceMidnight()));
  std::string folder = platform_.files.ProgramFolder();
  // A folder without a trailing backslash gets one, so file names can be appended directly; an
  // empty folder becomes a lone backslash.
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  state_->settings.folder = folder;
  LoadSettings(state_->settings, platform_.files, toolkit);
  ApplyTheme(toolkit, kNormalColour);
  state_->driver.State().SnoozeStartTick.reset();
  toolkit.MakeTopmost();
  toolkit.SetLabelText(Label::lblInfo, kReadyStatus);
  toolkit.SetMenuEnabled(MenuItem::mnuStart, true);
  toolkit.SetMenuEnabled(MenuItem::mnuOptions, true);
}

void MainForm::OnMenu(MenuItem item) {
  switch (item) {
    case MenuItem::mnuStart:
      state_->driver.mnuStart_Click();
      return;
    case MenuItem::mnuSpeed:
    case MenuItem::mnuFrequency:
    case MenuItem::mnuDuration:
      BeginEditing(state_->edit, state_->settings, platform_.toolkit, item);
      return;
    case MenuItem::mnuSave:
      mnuSave_Click(state_->edit, state_->settings, platform_.files, platform_.toolkit);
      return;
    case MenuItem::mnuPicture:
      mnuPicture_Click(platform_, state_->settings.folder);
      return;
    case MenuItem::mnuAbout:
      mnuAbout_Click(platform_.toolkit);
      return;
    case MenuItem::mnuQuit:
      platform_.toolkit.EndProgram();
      return;
    case MenuItem::mnuOptions:
    case MenuItem::mnuGame:
    case MenuItem::mnuSnoozy:
      return;  // submenus open by themselves
  }
}

// Each timer has its own driver handler, and the switch covers Timer1, Timer3 and Timer4.
void MainForm::OnTimer(Timer timer) {
  switch (timer) {
    case Timer::Timer1:
      state_->driver.Timer1_Timer();
      return;
    case Timer::Timer3:
      state_->driver.Timer3_Timer();
      return;
    case Timer::Timer4:
      state_->driver.Timer4_Timer();
      return;
  }
}

void MainForm::OnScrollChange() { scrBar_Change(state_->edit, platform_.toolkit); }

const DriverState& MainForm::PlayState() const { return state_->driver.State(); }

void MainForm::OnClose() { platform_.toolkit.EndProgram(); }

}  // namespace gw
