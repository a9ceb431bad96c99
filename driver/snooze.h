#pragma once
// The snooze schedule: awake for a while, then a snooze with nothing
// clicked, with lengths drawn around the Frequency and Duration levels.
#include <cstdint>

#include "driver/driver_state.h"
#include "engine/random.h"
#include "platform/platform.h"

namespace gw {

// now + floor(1000 x t) with t = r x S + S / 2 rounded to single precision:
// between S/2 and 3S/2 seconds from now. Wraps like the tick counter.
std::int32_t Jitter(std::int32_t seconds, std::int32_t now, RandomSource& random);

// Advances the schedule by one play tick. True when the tick goes on to play;
// false when it began, counted down or ended a snooze.
bool AdvanceSnooze(DriverState& state, const Platform& platform, RandomSource& random, std::int16_t frequency,
                   std::int16_t duration);

}  // namespace gw
