#pragma once
#include <cstdint>

#include "engine/turn.h"

namespace gw {

// Settle times after a move's two clicks (added to the turn delay), and a
// swap's pause between them (also added to it); a colour bomb's clicks
// follow each other at once.
inline constexpr std::int32_t kFirstClickSettle = 100;
inline constexpr std::int32_t kBetweenClicks = 50;
inline constexpr std::int32_t kSecondClickSettle = 1000;

// The board part of a turn: reads the board from the turn's copy, chooses a
// move and plays it as two clicks, or reports that there is none.
void PlayBoard(const Turn& turn);

}  // namespace gw
