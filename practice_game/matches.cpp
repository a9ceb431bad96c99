/*
 * Finds every run of three or more cells sharing a match key, then joins runs that share a cell
 * into groups with a union-find over run indices. FindMatchGroups reports each group's cells, its
 * longest run and its first shared cell. SpecialLeftBy turns that summary into the special the
 * group leaves. CompletesLine asks the same question for one prospective jewel without building
 * runs.
 */
#include "practice_game/matches.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

namespace gw::practice {

namespace {

// One maximal run: its first cell, a length of three or more, and whether it runs along a row
// (columns grow) or down a column (rows grow).
struct Line {
  CellPos first;
  int length;
  bool alongRow;

  CellPos At(int i) const {
    return alongRow ? CellPos{first.column + i, first.row} : CellPos{first.column, first.row + i};
  }
};

// Every maximal run of three or more cells with one match key, rows first.
std::vector<Line> FindLines(const Board& board) {
  std::vector<Line> lines;
  for (const bool alongRow : {true, false}) {
    for (int outer = 1; outer <= kBoardSize; ++outer) {
      int start = 1;
      while (start <= kBoardSize) {
        auto at = [&](int i) { return alongRow ? CellPos{i, outer} : CellPos{outer, i}; };
        // A negative key never starts a run: end stays start + 1, so the scan just steps past that
        // cell.
        const int key = MatchKey(board[at(start)].code);
        int end = start + 1;
        while (end <= kBoardSize && key >= 0 && MatchKey(board[at(end)].code) == key) ++end;
        if (key >= 0 && end - start >= 3) lines.push_back({at(start), end - start, alongRow});
        start = end;
      }
    }
  }
  return lines;
}

// Walks parent links up to the root without shortening them.
int Find(std::vector<int>& parent, int i) {
  while (parent[static_cast<std::size_t>(i)] != i) i = parent[static_cast<std::size_t>(i)];
  return i;
}

}  // namespace

std::vector<MatchGroup> FindMatchGroups(const Board& board) {
  const std::vector<Line> lines = FindLines(board);
  // Lines that share a cell belong to one group.
  std::vector<int> parent(lines.size());
  std::iota(parent.begin(), parent.end(), 0);
  // lineAt holds, per cell, the last run that covered it. Two runs along one row or column never
  // overlap, so a cell that already has an owner is shared by a row run and a column run, and that
  // cell is marked crossed.
  std::array<int, kCellCount> lineAt;
  lineAt.fill(-1);
  std::array<bool, kCellCount> crossed{};
  for (std::size_t n = 0; n < lines.size(); ++n) {
    for (int i = 0; i < lines[n].length; ++i) {
      int& owner = lineAt[Board::Index(lines[n].At(i))];
      if (owner >= 0) {
        parent[static_cast<std::size_t>(Find(parent, owner))] = Find(parent, static_cast<int>(n));
        crossed[Board::Index(lines[n].At(i))] = true;
      }
      owner = static_cast<int>(n);
    }
  }
  std::vector<MatchGroup> groups;
  std::vector<int> groupOfRoot(lines.size(), -1);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    int& g = groupOfRoot[static_cast<std::size_t>(Find(parent, static_cast<int>(n)))];
    if (g < 0) {
      g = static_cast<int>(groups.size());
      groups.emplace_back();
    }
    MatchGroup& group = groups[static_cast<std::size_t>(g)];
    group.longestLine = std::max(group.longestLine, lines[n].length);
  }
  // Cells are gathered by walking cell indices, so each appears once even where two runs meet.
  for (std::size_t index = 0; index < lineAt.size(); ++index) {
    if (lineAt[index] < 0) continue;
    MatchGroup& group =
        groups[static_cast<std::size_t>(groupOfRoot[static_cast<std::size_t>(Find(parent, lineAt[index]))])];
    group.cells.push_back(Board::PosOf(index));
    if (crossed[index] && !group.crossing) group.crossing = Board::PosOf(index);
  }
  return groups;
}

bool CompletesLine(const Board& board, CellPos p, int colour) {
  auto same = [&](int dx, int dy) {
    const CellPos q{p.column + dx, p.row + dy};
    return OnBoard(q) && MatchKey(board[q].code) == colour;
  };
  for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
    if ((same(-dx, -dy) && same(-2 * dx, -2 * dy)) || (same(dx, dy) && same(2 * dx, 2 * dy)) ||
        (same(-dx, -dy) && same(dx, dy))) {
      return true;
    }
  }
  return false;
}

Code SpecialLeftBy(const MatchGroup& group, Code sample) {
  if (!IsJewel(sample)) return kEmpty;
  const int colour = ColourOf(sample);
  // Length wins over shape: a cross containing a run of five still gives a colour bomb. Example: a
  // row of three and a column of four meeting at one cell hold 6 cells and give the third kind; an
  // L of two threes holds 5 and gives the second.
  if (group.longestLine >= 5) return kColourBomb;
  if (group.crossing) {
    return MakeJewel(colour, group.cells.size() >= 6 ? JewelKind::Third : JewelKind::Second);
  }
  if (group.longestLine == 4) return MakeJewel(colour, JewelKind::First);
  return kEmpty;
}

}  // namespace gw::practice
