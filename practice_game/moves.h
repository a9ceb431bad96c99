#pragma once
// A swap of two neighbouring cells and everything that follows from it:
// lines cleared, specials set off, blocked cells freed, jewels falling, new
// jewels from the generator, and cascades until the board is still.
#include "practice_game/game_random.h"
#include "practice_game/jewels.h"

namespace gw::practice {

enum class MoveKind {
  Refused,   // not neighbours, an empty cell, or a blocked one: nothing happens
  Wasted,    // no line formed: the jewels went back
  Matching,  // at least one line formed
  Bomb,      // a colour bomb was swapped with a jewel (or another bomb)
};

struct MoveOutcome {
  MoveKind kind = MoveKind::Refused;
  int points = 0;
  int clearings = 0;  // 1 for the move itself, more for each cascade
};

bool CanSwap(const Board& board, CellPos a, CellPos b);
MoveOutcome PlaySwap(Board& board, CellPos a, CellPos b, GameRandom& random);

// Points for each jewel cleared, times the clearing's depth in the cascade.
constexpr int kPointsPerJewel = 10;

}  // namespace gw::practice
