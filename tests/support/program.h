#pragma once
// The whole program on the in-memory desktop, started up as the real window
// starts it: the main form wired to the fake toolkit, its screen and pointer
// watched, and the practice game in a fake browser when a test opens one.
// Its random numbers are scripted by the test, or drawn as on a real run
// (seeded at start-up from the clock).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/random.h"
#include "engine/waits.h"
#include "platform/fake/fake_platform.h"
#include "practice_game/practice_game.h"
#include "settings/settings_text.h"
#include "tests/support/practice_browser.h"
#include "tests/support/scripted_random.h"
#include "tests/support/watched_platform.h"
#include "ui/main_form.h"

namespace gw::test {

struct PlaySettings {
  int speed;
  int frequency;
  int duration;
};

struct ProgramStart {
  std::string settingsFile;  // the file's content at start-up; none when empty
  std::optional<std::uint32_t> clockStart;
  // The seconds since midnight at start-up, which seed the program's random
  // numbers as on a real run; none: the test scripts them (`random`).
  std::optional<std::uint64_t> seed;
};

// A run as a user's: a settings file of these settings, the tick counter at
// `clockStart`, and the random numbers drawn from `seed`.
ProgramStart RealRun(PlaySettings settings, std::uint32_t clockStart, std::uint64_t seed);

class Program {
 public:
  explicit Program(std::string settingsFile = {}) : Program(ProgramStart{std::move(settingsFile), {}, {}}) {}
  explicit Program(ProgramStart start);

  std::string SettingsPath() const { return fake.files.programFolder + std::string(kSettingsFileName); }
  std::string Info() { return fake.toolkit.LabelText(Label::lblInfo); }
  std::string StartCaption() { return fake.toolkit.MenuCaption(MenuItem::mnuStart); }
  bool Running() { return IsRunning(fake.toolkit); }
  bool Snoozing() const { return form.PlayState().SnoozeEndTick.has_value(); }
  std::int32_t Now() { return fake.clock.Now(); }
  void Choose(MenuItem item) { fake.toolkit.ChooseMenu(item); }
  // The user chooses the start/stop item.
  void StartStop() { fake.toolkit.ChooseMenu(MenuItem::mnuStart); }
  void Run(std::int32_t ms) { fake.toolkit.RunFor(ms); }

  // Opens the game in a new browser window; an open one is closed first.
  PracticeBrowser& OpenGame(practice::GameOptions options, Point renderAt, Size renderSize = kUnfitRenderSize);
  // The user closes the browser.
  void CloseGame();
  // The open game's browser, or nothing.
  PracticeBrowser* Game();
  // The counters of every game so far, the closed ones included.
  practice::Counters GameTotals();

  // A settings file of 1024 bytes of 255 with the three settings.
  static std::string SettingsFile(PlaySettings settings);

  fake::FakePlatform fake;
  WatchedScreen screen{fake.desktop};
  WatchedPointer pointer{fake.pointer};
  Platform api{fake.desktop, screen, pointer, fake.keys, fake.clock, fake.toolkit, fake.files};
  ScriptedRandom random;
  UniformRandom drawn;
  MainForm form;

 private:
  std::unique_ptr<PracticeBrowser> browser_;
  practice::Counters closedGames_;
};

}  // namespace gw::test
