#pragma once
// Fresh boards: plain jewels with no line ready-made, a few blocked cells,
// and always at least one move to make.
#include "practice_game/game_random.h"
#include "practice_game/jewels.h"

namespace gw::practice {

Board GenerateBoard(GameRandom& random, int blockedCells);

// A plain jewel for the empty cell p that completes no line with the jewels
// around it, if any colour can (new jewels never arrive as a ready-made line).
Code NewJewel(const Board& board, CellPos p, GameRandom& random);

// A swap of two free neighbours that forms a line, or a colour bomb beside a
// free jewel. (Two bombs side by side are not counted: the program never
// swaps them.)
bool HasMove(const Board& board);

}  // namespace gw::practice
