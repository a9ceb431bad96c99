/*
 * Scores swaps without rescanning the board. The constructor reduces the reading to colour classes
 * in Work and special flags in WorkSpecial, then records every line and box shape that already
 * matches. Score exchanges the two cells, counts the standing matches that neither cell belongs
 * to, adds the matches that now run through either cell, and exchanges the cells back, so each
 * call starts from the read board. ChooseMove builds one scorer and calls Score once for each
 * listed swap.
 */
#include "engine/swap_scoring.h"

#include <algorithm>
#include <utility>

namespace gw {

namespace {

// Longest first, so a run of five reports a five, a four and a three.
constexpr std::array<int, 3> kLineLengths{5, 4, 3};
constexpr int kShortestLine = 3;

struct Axis {
  int dx;
  int dy;
};
constexpr std::array<Axis, 2> kAxes{{{1, 0}, {0, 1}}};

// Any score other than 4 or 3 counts as a five-pattern. A line's special flag only ever turns on.
void AddMatch(SwapOutcome& outcome, int score, bool special) {
  LineMatch* line = score == 4 ? &outcome.four : score == 3 ? &outcome.three : nullptr;
  if (line == nullptr) {
    outcome.five = true;
    return;
  }
  line->any = true;
  line->special = line->special || special;
}

}  // namespace

SwapScorer::SwapScorer(const BoardReading& reading) {
  for (int x = 0; x < kGridSize; ++x) {
    for (int y = 0; y < kGridSize; ++y) {
      const std::int16_t code = reading.Board[x][y];
      // Empty cells and the bomb keep their codes, and all other codes reduce to their class.
      // Every code of kColourClasses or more is marked special.
      const bool keep = code == kEmpty || code == kColourBomb;
      Work[x][y] = keep ? code : static_cast<std::int16_t>(code % kColourClasses);
      WorkSpecial[x][y] = code >= kColourClasses;
    }
  }
  // Every pattern holds a line of three, so a board without one holds none.
  if (AnyLineOfThree()) FindStandingMatches();
}

SwapOutcome SwapScorer::Score(const SwapEntry& swap) {
  Exchange(swap.first, swap.second);
  SwapOutcome outcome;
  for (const StandingMatch& match : standing_) {
    const auto& cells = match.pattern.cells;
    const auto end = cells.begin() + match.pattern.size;
    // Matches that touch either exchanged cell are left to AddMatchesThrough, which reads the
    // exchanged board.
    if (std::find(cells.begin(), end, swap.first) == end && std::find(cells.begin(), end, swap.second) == end) {
      AddMatch(outcome, match.score, match.special);
    }
  }
  AddMatchesThrough(swap.first, outcome);
  AddMatchesThrough(swap.second, outcome);
  Exchange(swap.first, swap.second);
  return outcome;
}

void SwapScorer::Exchange(Cell a, Cell b) {
  std::swap(Work[a.x][a.y], Work[b.x][b.y]);
  std::swap(WorkSpecial[a.x][a.y], WorkSpecial[b.x][b.y]);
}

bool SwapScorer::Matches(const Pattern& pattern) const {
  const std::int16_t value = Work[pattern.cells[0].x][pattern.cells[0].y];
  // An empty first cell never matches, so empty cells form no pattern.
  if (value == kEmpty) return false;
  for (int i = 1; i < pattern.size; ++i) {
    if (Work[pattern.cells[i].x][pattern.cells[i].y] != value) return false;
  }
  return true;
}

bool SwapScorer::AnySpecial(const Pattern& pattern) const {
  for (int i = 0; i < pattern.size; ++i) {
    if (WorkSpecial[pattern.cells[i].x][pattern.cells[i].y]) return true;
  }
  return false;
}

// One loop covers both directions: across reads (b..b+2, a) and down reads (a, b..b+2).
bool SwapScorer::AnyLineOfThree() const {
  for (int a = 1; a <= kBoardSize; ++a) {
    for (int b = 1; b + kShortestLine - 1 <= kBoardSize; ++b) {
      const std::int16_t across = Work[b][a];
      const std::int16_t down = Work[a][b];
      if (across != kEmpty && across == Work[b + 1][a] && across == Work[b + 2][a]) return true;
      if (down != kEmpty && down == Work[a][b + 1] && down == Work[a][b + 2]) return true;
    }
  }
  return false;
}

// Every window of lengths 5, 4 and 3 is tried, so a standing line of five records one five, two
// fours and three threes, just as AddMatchesThrough scores a run of five. Box shapes go in with
// kFiveScore, and a T is skipped when its box corner is empty, the same test AnyShapeThrough uses.
void SwapScorer::FindStandingMatches() {
  auto consider = [this](const Pattern& pattern, int score) {
    if (Matches(pattern)) standing_.push_back({pattern, score, AnySpecial(pattern)});
  };
  for (const int length : kLineLengths) {
    for (const Axis axis : kAxes) {
      for (int a = 1; a <= kBoardSize; ++a) {
        for (int b = 1; b + length - 1 <= kBoardSize; ++b) {
          Pattern line;
          for (int i = 0; i < length; ++i) {
            const int along = b + i;
            line.cells[line.size++] = axis.dx != 0 ? Cell{along, a} : Cell{a, along};
          }
          consider(line, length);
        }
      }
    }
  }
  for (int by = 1; by <= kLastBoxCorner; ++by) {
    for (int bx = 1; bx <= kLastBoxCorner; ++bx) {
      for (const BoxShape& shape : kBoxShapes) {
        if (shape.isT && Work[bx][by] == kEmpty) continue;
        Pattern cells;
        for (int dy = 0; dy < kBoxSize; ++dy) {
          for (int dx = 0; dx < kBoxSize; ++dx) {
            if (InShape(shape, dx, dy)) cells.cells[cells.size++] = {bx + dx, by + dy};
          }
        }
        consider(cells, kFiveScore);
      }
    }
  }
}

// The lines through a cell that match are those within its run of equal
// cells; a special jewel counts when some such line can reach it.
void SwapScorer::AddMatchesThrough(Cell cell, SwapOutcome& outcome) const {
  const std::int16_t value = Work[cell.x][cell.y];
  if (value == kEmpty) return;
  // Set only when some axis has a run of three, which every pattern holds.
  bool onLineOfThree = false;
  for (const Axis axis : kAxes) {
    auto same = [&](int step) { return Work[cell.x + step * axis.dx][cell.y + step * axis.dy] == value; };
    int before = 0;
    while (same(-(before + 1))) ++before;
    int after = 0;
    while (same(after + 1)) ++after;
    const int run = before + 1 + after;
    if (run < kShortestLine) continue;
    onLineOfThree = true;
    for (const int length : kLineLengths) {
      if (run < length) continue;
      bool special = false;
      // The scan covers only the run, widened to at most length-1 steps on each side. For example,
      // with before 2 and after 1 the run is 4, so a four and a three are added, and both scan
      // steps -2 to 1.
      for (int step = -std::min(before, length - 1); step <= std::min(after, length - 1); ++step) {
        special = special || WorkSpecial[cell.x + step * axis.dx][cell.y + step * axis.dy];
      }
      AddMatch(outcome, length, special);
    }
  }
  // The box search is skipped once a five is already known.
  if (onLineOfThree && !outcome.five && AnyShapeThrough(cell)) outcome.five = true;
}

// Tries each box placement that contains the cell. It builds a bitmask of the box cells that equal
// the cell's value and accepts a shape that includes the cell and lies wholly inside that mask.
bool SwapScorer::AnyShapeThrough(Cell cell) const {
  const std::int16_t value = Work[cell.x][cell.y];
  for (int by = std::max(1, cell.y - kBoxSize + 1); by <= std::min(kLastBoxCorner, cell.y); ++by) {
    for (int bx = std::max(1, cell.x - kBoxSize + 1); bx <= std::min(kLastBoxCorner, cell.x); ++bx) {
      unsigned same = 0;  // the box's cells that hold the value
      for (int dy = 0; dy < kBoxSize; ++dy) {
        for (int dx = 0; dx < kBoxSize; ++dx) {
          if (Work[bx + dx][by + dy] == value) same |= BoxMaskBit(dx, dy);
        }
      }
      const unsigned own = BoxMaskBit(cell.x - bx, cell.y - by);
      for (std::size_t s = 0; s < kBoxShapes.size(); ++s) {
        const unsigned shape = kBoxShapeMasks[s];
        if ((shape & own) == 0 || (same & shape) != shape) continue;
        // A T also needs a non-empty box corner, the same test FindStandingMatches uses.
        if (!kBoxShapes[s].isT || Work[bx][by] != kEmpty) return true;
      }
    }
  }
  return false;
}

}  // namespace gw
