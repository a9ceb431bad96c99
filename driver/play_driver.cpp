#include "driver/play_driver.h"

#include "driver/locate_game.h"
#include "driver/snooze.h"
#include "engine/play_turn.h"
#include "engine/waits.h"
#include "platform/status_texts.h"
#include "platform/ticks.h"
#include "settings/format_duration.h"
#include "settings/theme.h"

namespace gw {

void PlayDriver::Timer1_Timer() {
  if (!IsRunning(platform_.toolkit)) return;
  // Every running tick looks at the mouse, also one that falls due inside a
  // turn's wait, so the user's moves are seen without waking for them.
  memory_.mouse.Look(platform_.pointer, platform_.clock.Now());
  // A tick that falls due while a play pass waits inside the previous tick is
  // skipped: one play pass never runs inside another.
  if (tickUnderWay_) return;
  tickUnderWay_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{tickUnderWay_};
  Tick();
}

void PlayDriver::Tick() {
  const std::int16_t frequency = ReadSetting(settings_.text, kSettingPositions.frequency);
  const std::int16_t duration = ReadSetting(settings_.text, kSettingPositions.duration);
  if (!AdvanceSnooze(state_, platform_, random_, frequency, duration)) return;
  const std::optional<LocatedGame> game = LocateGame(state_, platform_);
  if (GameNewlyInView(game) || !game) return;
  if (memory_.mouse.InUse(platform_.pointer, platform_.clock.Now())) {
    ShowStatusOnce(platform_.toolkit, kMouseInUseStatus);
    return;
  }
  if (state_.StartBeepPending) {
    const Point start{game->area.left + kStartPointerOffset.x, game->area.top + kStartPointerOffset.y};
    platform_.pointer.MoveCursor(start);
    memory_.mouse.PlacedByProgram(start, platform_.clock.Now());
    platform_.toolkit.Beep();
    state_.StartBeepPending = false;
  }
  const int speed = ReadSetting(settings_.text, kSettingPositions.speed);
  PlayTurn(platform_, random_, picBack_, memory_, *game, speed);
  platform_.toolkit.PumpEvents(0);
}

// A window just restored, uncovered, found again or resized can still show
// its old picture for a while: turns resume once the game has stood where it
// was found for kFreshPixelsMs. The run's first look plays at once, as the
// game has been on the screen all along. A game found somewhere new at every
// look (a window that keeps creeping or flickering between two places) is
// played after kFreshPixelsLooks such looks all the same: its picture is as
// fresh then as it will get, and each click still checks that the game
// stands where its turn found it.
bool PlayDriver::GameNewlyInView(const std::optional<LocatedGame>& game) {
  const std::int32_t now = platform_.clock.Now();
  const bool newly = game && state_.LookedSinceStart && state_.GameSeen != game;
  state_.LookedSinceStart = true;
  state_.GameSeen = game;
  state_.NewlyInViewLooks = newly ? state_.NewlyInViewLooks + 1 : 0;
  if (newly) state_.NewlyInViewTick = now;
  if (newly && state_.NewlyInViewLooks > kFreshPixelsLooks) return false;
  // Cleared once old, so that a wrap of the tick counter never makes it new.
  if (state_.NewlyInViewTick && TicksUntil(now, *state_.NewlyInViewTick) >= kFreshPixelsMs) {
    state_.NewlyInViewTick.reset();
  }
  return state_.NewlyInViewTick.has_value();
}

void PlayDriver::Timer3_Timer() {
  Toolkit& toolkit = platform_.toolkit;
  if (IsRunning(toolkit)) {
    ++state_.PlaySeconds;
    toolkit.SetMenuCaption(MenuItem::mnuStart, FormatDuration(state_.PlaySeconds));
  } else {
    toolkit.SetTimerEnabled(Timer::Timer3, false);
    toolkit.SetTimerEnabled(Timer::Timer4, false);
  }
}

void PlayDriver::Timer4_Timer() {
  if (platform_.keys.IsControlDown()) mnuStart_Click();
}

void PlayDriver::mnuStart_Click() {
  if (IsRunning(platform_.toolkit)) {
    Stop();
  } else {
    Start();
  }
}

void PlayDriver::Start() {
  Toolkit& toolkit = platform_.toolkit;
  state_.SnoozeStartTick.reset();
  state_.SnoozeEndTick.reset();
  state_.LookedSinceStart = false;
  state_.NewlyInViewLooks = 0;
  state_.NewlyInViewTick.reset();
  // The click that chose Start is the user's word to play: what the hand did
  // before it holds nothing back, whether this is the first Start or not.
  memory_.mouse.Forget();
  platform_.pointer.WatchDevice(true);
  toolkit.SetMenuEnabled(MenuItem::mnuOptions, false);
  toolkit.SetMenuCaption(MenuItem::mnuStart, FormatDuration(state_.PlaySeconds));
  state_.StartBeepPending = true;
  toolkit.SetTimerEnabled(Timer::Timer3, true);
  toolkit.SetTimerEnabled(Timer::Timer4, true);
  toolkit.SetTimerEnabled(Timer::Timer1, true);
}

void PlayDriver::Stop() {
  Toolkit& toolkit = platform_.toolkit;
  ApplyTheme(toolkit, kNormalColour);
  toolkit.SetLabelText(Label::lblInfo, kPausedStatus);
  toolkit.SetMenuCaption(MenuItem::mnuStart, kStartCaption);
  toolkit.SetMenuEnabled(MenuItem::mnuOptions, true);
  toolkit.SetTimerEnabled(Timer::Timer3, false);
  toolkit.SetTimerEnabled(Timer::Timer4, false);
  platform_.pointer.WatchDevice(false);
}

}  // namespace gw
