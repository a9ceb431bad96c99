/*
 * Builds random board readings for the search tests. Cells are filled row by row, left to right,
 * over 1..kBoardSize. Each cell draws a code by the mix's chances; for a settled mix the code is
 * redrawn until it closes no line of three with cells already placed. Then it draws a blocked
 * flag, and updates the reading's bomb position and per-class colour counts as it goes.
 */
#include "random_boards.h"

namespace gw::test {

namespace {

bool Chance(double p, std::mt19937& random) { return std::uniform_real_distribution<double>(0, 1)(random) < p; }

// Empty is tried first and bomb second, so the bomb chance applies only to cells not already
// empty: with empty 0.5 and bomb 0.1 about 5% of cells are bombs. The code is colour +
// kColourClasses * kind, so colour 2 of kind 3 gives 2 + 3 * kColourClasses, and % kColourClasses
// gives back 2.
std::int16_t RandomCode(const BoardMix& mix, std::mt19937& random) {
  if (Chance(mix.empty, random)) return kEmpty;
  if (Chance(mix.bomb, random)) return kColourBomb;
  const int colour = std::uniform_int_distribution<int>(0, mix.classes - 1)(random);
  const int kind = Chance(mix.special, random) ? std::uniform_int_distribution<int>(1, 3)(random) : 0;
  return static_cast<std::int16_t>(colour + kColourClasses * kind);
}

// Special jewels fall into the class of their colour; empty and bomb codes stay as they are.
int ClassOf(std::int16_t code) { return code == kEmpty || code == kColourBomb ? code : code % kColourClasses; }

// A line of three would end at (x, y), reading leftwards or upwards.
bool EndsALine(const BoardReading& r, int x, int y) {
  const int c = ClassOf(r.Board[x][y]);
  if (c == kEmpty) return false;
  // x >= 3 keeps x - 2 at column 1 or beyond; only left and upper cells are read because only they
  // are filled yet.
  const bool across = x >= 3 && ClassOf(r.Board[x - 1][y]) == c && ClassOf(r.Board[x - 2][y]) == c;
  const bool down = y >= 3 && ClassOf(r.Board[x][y - 1]) == c && ClassOf(r.Board[x][y - 2]) == c;
  return across || down;
}

}  // namespace

BoardReading RandomBoard(const BoardMix& mix, std::mt19937& random) {
  BoardReading r{};
  for (auto& column : r.Board) column.fill(kEmpty);
  for (auto& column : r.DecidedBy) column.fill(kNoTest);
  for (int y = 1; y <= kBoardSize; ++y) {
    for (int x = 1; x <= kBoardSize; ++x) {
      // Redraws use only placed cells, so the fill order above is what makes the settled check
      // complete.
      do {
        r.Board[x][y] = RandomCode(mix, random);
      } while (mix.settled && EndsALine(r, x, y));
      r.Blocked[x][y] = Chance(mix.blocked, random);
      const std::int16_t code = r.Board[x][y];
      // With several bombs drawn, the last in fill order is the one recorded.
      if (code == kColourBomb) {
        r.BombX = x;
        r.BombY = y;
      } else if (code != kEmpty) {
        // Specials count toward their colour's total as well.
        ++r.ColourCount[static_cast<std::size_t>(code % kColourClasses)];
      }
    }
  }
  return r;
}

}  // namespace gw::test
