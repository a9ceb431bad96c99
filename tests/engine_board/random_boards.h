#pragma once
// Random boards for comparing the engine's search with the plain one and for
// the benchmark.
#include <random>

#include "engine/board_reading.h"

namespace gw::test {

struct BoardMix {
  const char* name;
  double empty;    // chance of an empty cell
  int classes;     // colour classes in use, from 0
  double special;  // chance that a jewel is special (any of the three kinds)
  double bomb;     // chance of a colour bomb
  double blocked;  // chance that a cell is blocked
  bool settled;    // no line of three stands on the board, as in a game between moves
};

// Fills a reading with random codes, as a board reader would report them.
BoardReading RandomBoard(const BoardMix& mix, std::mt19937& random);

}  // namespace gw::test
