#pragma once
// The whole program on the in-memory desktop: the main form wired to the
// fake toolkit, started up as the real window starts it.
#include <string>

#include "platform/fake/fake_platform.h"
#include "settings/settings_text.h"
#include "tests/support/scripted_random.h"
#include "ui/main_form.h"

namespace gw::test {

class Program {
 public:
  // `settingsFile` is the content of the settings file at start-up (none when empty).
  explicit Program(std::string settingsFile = {}) {
    if (!settingsFile.empty()) fake.files.files[SettingsPath()] = std::move(settingsFile);
    fake.toolkit.SetEvents(&form);
    form.Form_Load();
  }

  std::string SettingsPath() const { return fake.files.programFolder + std::string(kSettingsFileName); }
  std::string Info() { return fake.toolkit.LabelText(Label::lblInfo); }
  std::string StartCaption() { return fake.toolkit.MenuCaption(MenuItem::mnuStart); }
  std::int32_t Now() { return fake.clock.Now(); }
  void Choose(MenuItem item) { fake.toolkit.ChooseMenu(item); }
  void Run(std::int32_t ms) { fake.toolkit.RunFor(ms); }

  // A settings file of 1024 bytes of 255 with the three settings.
  static std::string SettingsFile(int speed, int frequency, int duration) {
    std::string text(kSettingsTextLength, '\xFF');
    text[kSettingPositions.speed - 1] = static_cast<char>(speed);
    text[kSettingPositions.frequency - 1] = static_cast<char>(frequency);
    text[kSettingPositions.duration - 1] = static_cast<char>(duration);
    return text;
  }

  fake::FakePlatform fake;
  Platform api = fake.Api();
  ScriptedRandom random;
  MainForm form{api, random};
};

}  // namespace gw::test
