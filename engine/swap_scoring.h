#pragma once
// What one swap would make on the board: a five-pattern, lines of four,
// lines of three, and whether a special jewel lies on such a line.
#include <vector>

#include "engine/board_reading.h"
#include "engine/match_shapes.h"
#include "engine/move_search.h"

namespace gw {

struct LineMatch {
  bool any = false;
  bool special = false;  // a matching line holds a special jewel (the bomb included)
};

struct SwapOutcome {
  bool five = false;  // a line of five, an L or a T
  LineMatch four;
  LineMatch three;
};

// Scores swaps on the board with the two cells exchanged. Only the
// matches through the two exchanged cells are looked for; matches the board
// holds already are found once and count for every swap that leaves them whole.
class SwapScorer {
 public:
  explicit SwapScorer(const BoardReading& reading);
  SwapOutcome Score(const SwapEntry& swap);

 private:
  struct Pattern {
    std::array<Cell, kFiveScore> cells{};
    int size = 0;
  };
  struct StandingMatch {
    Pattern pattern;
    int score;
    bool special;
  };

  void Exchange(Cell a, Cell b);
  bool Matches(const Pattern& pattern) const;
  bool AnySpecial(const Pattern& pattern) const;
  bool AnyLineOfThree() const;
  void FindStandingMatches();
  void AddMatchesThrough(Cell cell, SwapOutcome& outcome) const;
  bool AnyShapeThrough(Cell cell) const;

  // Colour classes with the bomb as itself and -1 for an empty cell, and the
  // special jewels; the border stays empty.
  Grid<std::int16_t> Work;
  Grid<bool> WorkSpecial;
  std::vector<StandingMatch> standing_;
};

}  // namespace gw
