/*
 * Builds the whole program on the fake platform with a settings file and a seeded clock, and keeps
 * at most one practice browser at a time. The counters of replaced games are folded into
 * `closedGames_`, so totals cover every game of the run.
 */
#include "tests/simulation/simulated_program.h"

#include "engine/waits.h"
#include "tests/support/program.h"

namespace gw::sim {

namespace {

// Sums every counter field of `more` into `total`.
void Add(practice::Counters& total, const practice::Counters& more) {
  total.moves += more.moves;
  total.matchingSwaps += more.matchingSwaps;
  total.wastedSwaps += more.wastedSwaps;
  total.bombMoves += more.bombMoves;
  total.dialoguesDismissed += more.dialoguesDismissed;
  total.strayClicks += more.strayClicks;
  total.score += more.score;
}

}  // namespace

SimulatedProgram::SimulatedProgram(PlaySettings settings, std::uint32_t clockStart, std::uint64_t seed) {
  fake.clock.Set(clockStart);
  // The seed becomes a time of day in 0..86399 seconds.
  fake.clock.secondsSinceMidnight = static_cast<std::int32_t>(seed % 86400);
  fake.files.files[fake.files.programFolder + std::string(kSettingsFileName)] =
      test::Program::SettingsFile(settings.speed, settings.frequency, settings.duration);
  fake.toolkit.SetEvents(&form);
  form.Form_Load();
}

test::PracticeBrowser& SimulatedProgram::OpenGame(practice::GameOptions options, Point renderAt, Size renderSize) {
  // The old game's stats are added before `reset` destroys it; otherwise they would drop out of
  // `GameTotals`.
  if (browser_) Add(closedGames_, browser_->Game().Stats());
  browser_.reset();  // closes its window
  browser_ =
      std::make_unique<test::PracticeBrowser>(fake.desktop, fake.clock, std::move(options), renderAt, renderSize);
  return *browser_;
}

void SimulatedProgram::CloseGame() {
  if (browser_) browser_->Close();
}

// A closed but unreplaced browser stays in `browser_`, so its stats still count, while callers see
// no game.
test::PracticeBrowser* SimulatedProgram::Game() { return browser_ && browser_->IsOpen() ? browser_.get() : nullptr; }

practice::Counters SimulatedProgram::GameTotals() {
  practice::Counters total = closedGames_;
  if (browser_) Add(total, browser_->Game().Stats());
  return total;
}

bool SimulatedProgram::Running() { return IsRunning(fake.toolkit); }

}  // namespace gw::sim
