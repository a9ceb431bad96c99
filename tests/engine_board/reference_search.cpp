/*
 * Chooses a move by brute force. Every unblocked neighbouring pair whose codes differ mod 6 is
 * listed. For each swap, a working copy of the board with that swap applied is rebuilt, and every
 * five, box shape, four and three on the whole board is tested. Scoring keeps the best score and
 * the 1-based index of the swap that set it. A colour bomb beside a usable cell takes over when no
 * swap scores above 3; otherwise the best swap is reported.
 */
#include "reference_search.h"

#include <array>
#include <vector>

#include "engine/match_shapes.h"

namespace gw::test {

namespace {

struct Swap {
  Cell first;
  Cell second;
};

// Rows are listed from y = 9 down to 1, each from left to right, and each pair once, as right and
// lower neighbour. Equal scores keep the earlier swap, so this order decides between them.
std::vector<Swap> SwapsOf(const BoardReading& r) {
  std::vector<Swap> list;
  auto consider = [&](int x1, int y1, int x2, int y2) {
    const int a = r.Board[x1][y1];
    const int b = r.Board[x2][y2];
    if (a == -1 || b == -1) return;
    if (a % 6 == b % 6) return;
    if (r.Blocked[x1][y1] || r.Blocked[x2][y2]) return;
    list.push_back({{x1, y1}, {x2, y2}});
  };
  for (int y = 9; y >= 1; --y) {
    for (int x = 1; x <= 9; ++x) {
      if (x < 9) consider(x, y, x + 1, y);
      if (y < 9) consider(x, y, x, y + 1);
    }
  }
  return list;
}

// Holds at most five cells, in a fixed array.
struct Cells {
  std::array<Cell, 5> at{};
  int n = 0;
  void Add(Cell c) { at[static_cast<std::size_t>(n++)] = c; }
};

// Work holds each cell's class after the swap, and WorkSpecial says whether it carried a special
// code. Indices 1..9 are used.
struct Scoring {
  int Work[11][11];
  bool WorkSpecial[11][11];
  int BestScore = 0;
  int BestIndex = 0;

  // A set whose first cell holds -1 never matches, however many cells share that value.
  bool Same(const Cells& cells) const {
    const int v = Work[cells.at[0].x][cells.at[0].y];
    if (v == -1) return false;
    for (int i = 0; i < cells.n; ++i) {
      if (Work[cells.at[i].x][cells.at[i].y] != v) return false;
    }
    return true;
  }
  bool Special(const Cells& cells) const {
    for (int i = 0; i < cells.n; ++i) {
      if (WorkSpecial[cells.at[i].x][cells.at[i].y]) return true;
    }
    return false;
  }
  static Cells Line(int x, int y, int dx, int dy, int n) {
    Cells cells;
    for (int i = 0; i < n; ++i) cells.Add({x + i * dx, y + i * dy});
    return cells;
  }

  void Prepare(const BoardReading& r, const Swap& s) {
    for (int x = 1; x <= 9; ++x) {
      for (int y = 1; y <= 9; ++y) {
        const int code = r.Board[x][y];
        // Codes 24 and -1 are kept as they are; every other code is reduced mod 6, so 14 becomes
        // class 2 and is marked special because it is above 5.
        Work[x][y] = (code == 24 || code == -1) ? code : code % 6;
        WorkSpecial[x][y] = code > 5;
      }
    }
    // Both arrays swap together so a special mark travels with its jewel.
    std::swap(Work[s.first.x][s.first.y], Work[s.second.x][s.second.y]);
    std::swap(WorkSpecial[s.first.x][s.first.y], WorkSpecial[s.second.x][s.second.y]);
  }

  // Scores 5 if any five across, any five down or any box shape matches anywhere. It only replaces
  // a best below 5, so the first swap reaching 5 keeps it.
  void Fives(int i) {
    bool any = false;
    for (int y = 1; y <= 9; ++y) {
      // x stops at 5 so the line's last cell, x + 4, is at most 9.
      for (int x = 1; x <= 5; ++x) any = any || Same(Line(x, y, 1, 0, 5));
    }
    for (int x = 1; x <= 9; ++x) {
      for (int y = 1; y <= 5; ++y) any = any || Same(Line(x, y, 0, 1, 5));
    }
    // Box corners run to 7 so the 3 by 3 box ends at 9.
    for (int x = 1; x <= 7; ++x) {
      for (int y = 1; y <= 7; ++y) {
        for (const BoxShape& shape : kBoxShapes) {
          if (shape.isT && Work[x][y] == -1) continue;
          Cells cells;
          for (int dy = 0; dy < 3; ++dy) {
            for (int dx = 0; dx < 3; ++dx) {
              if (InShape(shape, dx, dy)) cells.Add({x + dx, y + dy});
            }
          }
          any = any || Same(cells);
        }
      }
    }
    if (any && BestScore < 5) {
      BestScore = 5;
      BestIndex = i;
    }
  }

  // A later swap takes over on a strictly higher score, or on an equal score whose matching line
  // holds a special. With n = 4, x runs to 6, covering cells 6..9.
  void Lines(int i, int n) {
    auto consider = [&](const Cells& cells) {
      if (!Same(cells)) return;
      if (BestScore < n || (BestScore == n && Special(cells))) {
        BestScore = n;
        BestIndex = i;
      }
    };
    for (int y = 1; y <= 9; ++y) {
      for (int x = 1; x <= 10 - n; ++x) consider(Line(x, y, 1, 0, n));
    }
    for (int x = 1; x <= 9; ++x) {
      for (int y = 1; y <= 10 - n; ++y) consider(Line(x, y, 0, 1, n));
    }
  }
};

}  // namespace

Move ReferenceChooseMove(const BoardReading& r) {
  const std::vector<Swap> list = SwapsOf(r);
  Scoring s;
  for (int i = 1; i <= static_cast<int>(list.size()); ++i) {
    s.Prepare(r, list[static_cast<std::size_t>(i - 1)]);
    // Fives, then fours, then threes for each swap; once 5 is reached, neither Lines call can take
    // it over.
    s.Fives(i);
    s.Lines(i, 4);
    s.Lines(i, 3);
  }
  // A bomb is considered only when no swap scored 4 or 5.
  if (r.BombX != -1 && s.BestScore <= 3) {
    int bestCount = -1;
    Cell chosen;
    // Neighbours are tried up, right, down, left; the strict comparison keeps the first of equal
    // counts.
    const Cell neighbours[] = {
        {r.BombX, r.BombY - 1}, {r.BombX + 1, r.BombY}, {r.BombX, r.BombY + 1}, {r.BombX - 1, r.BombY}};
    for (const Cell& n : neighbours) {
      const int code = r.Board[n.x][n.y];
      // Only unblocked neighbours with codes from 0 to 23 take part.
      if (r.Blocked[n.x][n.y] || code < 0 || code > 23) continue;
      if (r.ColourCount[static_cast<std::size_t>(code % 6)] > bestCount) {
        bestCount = r.ColourCount[static_cast<std::size_t>(code % 6)];
        chosen = n;
      }
    }
    // If every usable neighbour's colour count is 0, bestCount stays 0 and the swap result below
    // is used instead.
    if (bestCount >= 1) {
      return {
          MoveKind::Bomb, {r.BombX, r.BombY}, chosen, bestCount, "Color bomb for " + std::to_string(bestCount) + "!"};
    }
  }
  if (s.BestScore > 0) {
    // BestIndex counts from 1, hence the minus one.
    const Swap& chosen = list[static_cast<std::size_t>(s.BestIndex - 1)];
    return {MoveKind::Swap, chosen.first, chosen.second, s.BestScore,
            std::to_string(s.BestScore) + "-match: " + std::to_string(chosen.first.x) + "," +
                std::to_string(chosen.first.y)};
  }
  return {MoveKind::None, {}, {}, 0, "No matches"};
}

}  // namespace gw::test
