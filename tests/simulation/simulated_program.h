#pragma once
// The whole program on the in-memory desktop against the practice game in a
// fake browser, with its random numbers drawn as on a real run (seeded at
// start-up from the clock) and its screen and pointer watched.
#include <cstdint>
#include <memory>

#include "engine/random.h"
#include "platform/fake/fake_platform.h"
#include "practice_game/practice_game.h"
#include "tests/simulation/watched_platform.h"
#include "tests/support/practice_browser.h"
#include "ui/main_form.h"

namespace gw::sim {

struct PlaySettings {
  int speed;
  int frequency;
  int duration;
};

class SimulatedProgram {
 public:
  // Starts the program up with these settings, the tick counter at
  // `clockStart` and `seed` as the seconds since midnight that seed it.
  SimulatedProgram(PlaySettings settings, std::uint32_t clockStart, std::uint64_t seed);

  // Opens the game in a new browser window; an open one is closed first.
  test::PracticeBrowser& OpenGame(practice::GameOptions options, Point renderAt,
                                  Size renderSize = test::kUnfitRenderSize);
  // The user closes the browser.
  void CloseGame();
  // The open game's browser, or nothing.
  test::PracticeBrowser* Game();
  // The counters of every game so far, the closed ones included.
  practice::Counters GameTotals();

  bool Running();
  bool Snoozing() const { return form.PlayState().SnoozeEndTick.has_value(); }
  // The user chooses the start/stop item.
  void StartStop() { fake.toolkit.ChooseMenu(MenuItem::mnuStart); }
  void Run(std::int32_t ms) { fake.toolkit.RunFor(ms); }
  std::int32_t Now() { return fake.clock.Now(); }

  fake::FakePlatform fake;
  WatchedScreen screen{fake.desktop};
  WatchedPointer pointer{fake.pointer};
  Platform api{fake.desktop, screen, pointer, fake.keys, fake.clock, fake.toolkit, fake.files};
  UniformRandom random;
  MainForm form{api, random};

 private:
  std::unique_ptr<test::PracticeBrowser> browser_;
  practice::Counters closedGames_;
};

}  // namespace gw::sim
