#pragma once
#include "engine/turn.h"

namespace gw {

// The board part of a turn: reads the board from the turn's copy, chooses a
// move and plays it as two clicks, or reports that there is none.
void PlayBoard(const Turn& turn);

}  // namespace gw
