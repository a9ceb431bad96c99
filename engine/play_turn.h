#pragma once
#include "engine/game_area.h"
#include "engine/random.h"
#include "engine/screen_copy.h"
#include "engine/turn.h"
#include "platform/platform.h"

namespace gw {

// One turn: draws the turn delay, copies the screen into `picBack`, and
// presses the button of the dialogue it recognises, waits, or plays the
// board. Every click first makes sure that the game is still where it was
// found. A fault inside the turn ends it quietly; the next turn starts afresh.
void PlayTurn(const Platform& platform, RandomSource& random, ScreenCopy& picBack, PlayMemory& memory,
              const LocatedGame& game, int speed);

}  // namespace gw
