#pragma once
// The whole program with a settings file whose every byte is known, and a
// game that keeps showing the "Continue Game" dialogue, so that every turn
// clicks once and faults can strike in the middle of a session.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/screen_checks.h"
#include "tests/support/game_page.h"
#include "tests/support/program.h"

namespace gw::test {

class PlayingProgram : public testing::Test {
 protected:
  static constexpr Point kOrigin{300, 200};
  static constexpr std::string_view kDialogue = "Continue Game";

  // Speed 100 (no turn delay), no snoozes; every other byte differs from
  // its neighbours, so a byte lost or moved shows.
  static std::string SettingsFile() {
    std::string file = Program::SettingsFile({100, 0, 0});
    for (std::size_t i = 0; i < file.size(); ++i) {
      if (file[i] == '\xFF') file[i] = static_cast<char>(i * 7 % 251);
    }
    return file;
  }
  static std::string WithSetting(std::string file, std::int16_t position, int value) {
    file[static_cast<std::size_t>(position - 1)] = static_cast<char>(value);
    return file;
  }

  PlayingProgram() { page.Show(kScreenChecks[0]); }

  const std::string& StoredFile() { return fake.files.files.at(program.SettingsPath()); }
  bool FileExists() { return fake.files.files.count(program.SettingsPath()) != 0; }
  bool Running() { return program.Running(); }
  void StartStop() { ASSERT_TRUE(fake.toolkit.ChooseMenu(MenuItem::mnuStart)); }

  // Opens a setting, moves the scroll bar to `value` and chooses Save.
  void EditAndSave(MenuItem setting, int value) {
    ASSERT_TRUE(fake.toolkit.ChooseMenu(setting));
    fake.toolkit.UserScroll(value);
    ASSERT_TRUE(fake.toolkit.ChooseMenu(MenuItem::mnuSave));
  }

  // For every click made at or after `since`: the milliseconds since the
  // dialogue's status text was last written. At Speed 100 the click follows
  // its text in the same tick; at a lower Speed the turn delay comes between.
  std::vector<std::int32_t> ClickDelaysSince(std::int32_t since) {
    std::vector<std::int32_t> delays;
    for (const fake::PointerEvent& e : fake.pointer.events) {
      if (e.action != fake::PointerAction::Release || e.tick < since) continue;
      std::int32_t shown = since - 1'000'000;
      for (const auto& write : fake.toolkit.infoWrites) {
        if (write.text == kDialogue && write.tick <= e.tick) shown = write.tick;
      }
      delays.push_back(e.tick - shown);
    }
    return delays;
  }

  Program program{SettingsFile()};
  fake::FakePlatform& fake = program.fake;
  GamePage page{fake.desktop, kOrigin};
};

}  // namespace gw::test
