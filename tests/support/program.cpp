/*
 * Builds the whole program on the fake platform. The constructor applies the start options to the
 * clock and the files before wiring the toolkit to the form and calling Form_Load, so start-up
 * sees the tick count, the time of day and the settings file the test chose. OpenGame replaces the
 * browser after adding the old game's counters to closedGames_, so GameTotals sums every game
 * opened.
 */
#include "tests/support/program.h"

namespace gw::test {

namespace {

// Each counter is added by hand, so a field added to Counters must also be added here or the
// totals leave it out.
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

ProgramStart RealRun(PlaySettings settings, std::uint32_t clockStart, std::uint64_t seed) {
  return {Program::SettingsFile(settings), clockStart, seed};
}

// A seed selects drawn; otherwise the test's scripted numbers are used. Both are declared before
// form, so they exist when form is built.
Program::Program(ProgramStart start) : form(api, start.seed ? static_cast<RandomSource&>(drawn) : random) {
  if (start.clockStart) fake.clock.Set(*start.clockStart);
  // The seed is reduced to seconds within a day: a seed of 90000 gives 3600.
  if (start.seed) fake.clock.secondsSinceMidnight = static_cast<std::int32_t>(*start.seed % 86400);
  if (!start.settingsFile.empty()) fake.files.files[SettingsPath()] = std::move(start.settingsFile);
  fake.toolkit.SetEvents(&form);
  form.Form_Load();
}

std::string Program::SettingsFile(PlaySettings settings) {
  std::string text(kSettingsTextLength, '\xFF');
  // Positions are counted from 1, hence the minus one; every other byte stays 0xFF.
  text[kSettingPositions.speed - 1] = static_cast<char>(settings.speed);
  text[kSettingPositions.frequency - 1] = static_cast<char>(settings.frequency);
  text[kSettingPositions.duration - 1] = static_cast<char>(settings.duration);
  return text;
}

PracticeBrowser& Program::OpenGame(practice::GameOptions options, Point renderAt, Size renderSize) {
  // Game() catches the old game up to the clock first, so its counters include everything up to
  // now.
  if (browser_) Add(closedGames_, browser_->Game().Stats());
  // The old window is closed before the new browser's windows are created.
  browser_.reset();  // closes its window
  browser_ = std::make_unique<PracticeBrowser>(fake.desktop, fake.clock, std::move(options), renderAt, renderSize);
  return *browser_;
}

void Program::CloseGame() {
  if (browser_) browser_->Close();
}

PracticeBrowser* Program::Game() { return browser_ && browser_->IsOpen() ? browser_.get() : nullptr; }

practice::Counters Program::GameTotals() {
  practice::Counters total = closedGames_;
  if (browser_) Add(total, browser_->Game().Stats());
  return total;
}

}  // namespace gw::test
