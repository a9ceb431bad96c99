/*
 * Keeps a snooze schedule in two optional deadlines in DriverState. With neither set, a wake
 * deadline is drawn and play goes on; once it passes, a snooze begins and its end deadline is
 * drawn. While the snooze lasts the status line counts down, and its end restores the normal
 * theme.
 */
#include "driver/snooze.h"

#include <cmath>

#include "engine/arithmetic.h"
#include "platform/status_texts.h"
#include "platform/ticks.h"
#include "settings/format_duration.h"
#include "settings/level_scale.h"
#include "settings/theme.h"

namespace gw {

namespace {

// A deadline has passed once the counter is strictly beyond it.
bool Passed(std::int32_t deadline, std::int32_t now) { return TicksUntil(deadline, now) < 0; }

// Clearing the start deadline sends every later tick to the end-deadline branch of AdvanceSnooze
// until the snooze ends.
void BeginSnooze(DriverState& state, const Platform& platform, RandomSource& random, std::int16_t duration) {
  platform.toolkit.SetLabelText(Label::lblInfo, kSnoozyStatus);
  ApplyTheme(platform.toolkit, kSnoozeColour);
  const std::int32_t seconds = LevelToSeconds(duration);
  state.SnoozeEndTick = Jitter(seconds, platform.clock.Now(), random);
  state.SnoozeStartTick.reset();
}

void EndSnooze(DriverState& state, const Platform& platform) {
  platform.toolkit.SetLabelText(Label::lblInfo, "");
  ApplyTheme(platform.toolkit, kNormalColour);
  state.SnoozeEndTick.reset();
}

// Example: 2500 ms left is 2.5, which rounds half to even to 2 seconds; 3500 ms left shows 4.
void ShowCountdown(std::int32_t end, const Platform& platform) {
  const double left = TicksUntil(end, platform.clock.Now()) / 1000.0;
  const auto seconds = static_cast<std::int32_t>(RoundHalfEven(left));
  platform.toolkit.SetLabelText(Label::lblInfo, FormatDuration(seconds));
}

}  // namespace

// Example: seconds 10 and r 0.25 give t = 2.5 + 5 = 7.5, a deadline 7500 ms after now.
std::int32_t Jitter(std::int32_t seconds, std::int32_t now, RandomSource& random) {
  const double r = random.Next();
  const auto t = static_cast<float>(r * seconds + seconds / 2.0);
  return TickAfter(now, static_cast<std::int32_t>(std::floor(1000.0 * t)));
}

bool AdvanceSnooze(DriverState& state, const Platform& platform, RandomSource& random, std::int16_t frequency,
                   std::int16_t duration) {
  // A level below 1 for either setting turns snoozing off, and any deadline already set waits
  // until both levels are 1 or more.
  if (frequency < 1 || duration < 1) return true;
  if (state.SnoozeStartTick) {
    if (!Passed(*state.SnoozeStartTick, platform.clock.Now())) return true;
    BeginSnooze(state, platform, random, duration);
    return false;
  }
  // The tick that ends a snooze still plays nothing; the next tick finds no deadline, draws a new
  // wake deadline and plays.
  if (state.SnoozeEndTick) {
    if (Passed(*state.SnoozeEndTick, platform.clock.Now())) {
      EndSnooze(state, platform);
    } else {
      ShowCountdown(*state.SnoozeEndTick, platform);
    }
    return false;
  }
  state.SnoozeStartTick = Jitter(LevelToSeconds(frequency), platform.clock.Now(), random);
  return true;
}

}  // namespace gw
