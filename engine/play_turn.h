#pragma once
#include "engine/random.h"
#include "engine/screen_copy.h"
#include "platform/platform.h"

namespace gw {

// One turn: draws the turn delay, copies the screen into `picBack`, and
// presses the button of the dialogue it recognises, waits, or plays the
// board. A fault inside the turn ends it quietly; the next turn starts afresh.
void PlayTurn(const Platform& platform, RandomSource& random, ScreenCopy& picBack, Point origin, int speed);

}  // namespace gw
