#pragma once
// Lines of three or more alike jewels, joined into groups where they share
// cells (an L or a T is one group).
#include <optional>
#include <vector>

#include "practice_game/jewels.h"

namespace gw::practice {

struct MatchGroup {
  std::vector<CellPos> cells;  // each cell once, in reading order
  int longestLine = 0;
  std::optional<CellPos> crossing;  // a cell shared by a row line and a column line
};

std::vector<MatchGroup> FindMatchGroups(const Board& board);

// A plain jewel of `colour` at p would complete a line with the cells
// around it (two before, two after, or one on each side).
bool CompletesLine(const Board& board, CellPos p, int colour);

// The special a group leaves behind, or kEmpty: a line of five or more makes
// a colour bomb; lines that cross make a second-kind jewel, or a third-kind
// one when they hold six cells or more; a line of four makes a first-kind
// jewel. Lines of bombs leave nothing.
Code SpecialLeftBy(const MatchGroup& group, Code sample);

}  // namespace gw::practice
