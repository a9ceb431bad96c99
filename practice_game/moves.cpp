/*
 * Plays one swap to completion on a Board. PlaySwap checks it with CanSwap, sends colour bombs to
 * PlayBomb, and otherwise swaps and lets Cascade clear all match groups at once, round after
 * round. Each clearing goes through ClearAndSettle: cleared specials burst, possibly in a chain,
 * neighbours are unblocked, cells are wiped, new specials are written, then the columns collapse
 * and refill. Cells travel as a bitset indexed by Board::Index.
 */
#include "practice_game/moves.h"

#include <array>
#include <bitset>
#include <optional>
#include <utility>
#include <vector>

#include "practice_game/board_generator.h"
#include "practice_game/matches.h"

namespace gw::practice {

namespace {

using CellSet = std::bitset<kCellCount>;

// A special a group leaves, written into its cell after the wipe so the clearing does not remove
// it.
struct NewSpecial {
  CellPos at;
  Code code;
};

void AddRect(CellSet& cells, int left, int top, int right, int bottom) {
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      if (OnBoard({column, row})) cells.set(Board::Index({column, row}));
    }
  }
}

// Counts plain and special jewels per colour; ties go to the lower colour, and a board with no
// jewels gives colour 0.
int MostCommonColour(const Board& board) {
  std::array<int, kColourClasses> counts{};
  for (std::size_t i = 0; i < kCellCount; ++i) {
    const Code code = board[Board::PosOf(i)].code;
    if (IsJewel(code)) ++counts[static_cast<std::size_t>(ColourOf(code))];
  }
  int best = 0;
  for (int colour = 1; colour < kColourClasses; ++colour) {
    if (counts[static_cast<std::size_t>(colour)] > counts[static_cast<std::size_t>(best)]) best = colour;
  }
  return best;
}

void AddColour(const Board& board, CellSet& cells, int colour) {
  for (std::size_t i = 0; i < kCellCount; ++i) {
    const Code code = board[Board::PosOf(i)].code;
    if (IsJewel(code) && ColourOf(code) == colour) cells.set(i);
  }
}

// The cells a special sets off when it is cleared.
void AddBurst(const Board& board, CellSet& cells, CellPos at) {
  const Code code = board[at].code;
  // A first-kind jewel clears its 3 x 3 neighbourhood; any other non-bomb special clears its whole
  // row and column, three of each for the third kind. AddRect clips to the board.
  const int spread = KindOf(code) == JewelKind::Third ? 1 : 0;
  if (code == kColourBomb) {
    AddColour(board, cells, MostCommonColour(board));
  } else if (KindOf(code) == JewelKind::First) {
    AddRect(cells, at.column - 1, at.row - 1, at.column + 1, at.row + 1);
  } else {
    AddRect(cells, 1, at.row - spread, kBoardSize, at.row + spread);
    AddRect(cells, at.column - spread, 1, at.column + spread, kBoardSize);
  }
}

// Specials among the cleared cells go off, and may set off others.
void SpreadBursts(const Board& board, CellSet& cleared, CellSet triggered) {
  // Repeats passes until one sets off nothing new. Each special fires once because triggered
  // records it, and cells a burst adds are examined in the same or a later pass. triggered is a
  // copy, so the caller's set is unchanged.
  for (bool spread = true; spread;) {
    spread = false;
    for (std::size_t i = 0; i < kCellCount; ++i) {
      if (!cleared.test(i) || triggered.test(i) || !IsSpecial(board[Board::PosOf(i)].code)) continue;
      triggered.set(i);
      AddBurst(board, cleared, Board::PosOf(i));
      spread = true;
    }
  }
}

void FreeNeighbours(Board& board, const CellSet& cleared) {
  for (std::size_t i = 0; i < kCellCount; ++i) {
    if (!cleared.test(i)) continue;
    const CellPos p = Board::PosOf(i);
    for (const CellPos n : {CellPos{p.column, p.row - 1}, CellPos{p.column + 1, p.row}, CellPos{p.column, p.row + 1},
                            CellPos{p.column - 1, p.row}}) {
      if (OnBoard(n)) board[n].blocked = false;
    }
  }
}

// Jewels fall into the gaps below them; new jewels fill each column from
// the top, never as a ready-made line, so that only falling jewels cascade.
void Collapse(Board& board, GameRandom& random) {
  for (int column = 1; column <= kBoardSize; ++column) {
    int write = kBoardSize;
    for (int row = kBoardSize; row >= 1; --row) {
      // Whole cells fall, blocked flag included; write tracks the lowest gap, and every row above
      // the last kept cell is emptied.
      const Cell cell = board[{column, row}];
      if (cell.code == kEmpty) continue;
      board[{column, write--}] = cell;
    }
    for (; write >= 1; --write) board[{column, write}] = Cell{kEmpty, false};
  }
  for (int column = 1; column <= kBoardSize; ++column) {
    for (int row = kBoardSize; row >= 1; --row) {
      if (board[{column, row}].code == kEmpty) board[{column, row}].code = NewJewel(board, {column, row}, random);
    }
  }
}

int ClearAndSettle(Board& board, CellSet cleared, const CellSet& triggered, const std::vector<NewSpecial>& specials,
                   int depth, GameRandom& random) {
  // Order matters: bursts widen the set before neighbours are freed and jewels counted, and
  // specials are written only after the wipe. Example: 3 jewels cleared at depth 2 score 3 x 10 x
  // 2 = 60.
  SpreadBursts(board, cleared, triggered);
  FreeNeighbours(board, cleared);
  int jewels = 0;
  for (std::size_t i = 0; i < kCellCount; ++i) {
    if (!cleared.test(i)) continue;
    Cell& cell = board[Board::PosOf(i)];
    if (cell.code != kEmpty) ++jewels;
    cell = Cell{};
  }
  for (const NewSpecial& special : specials) board[special.at] = Cell{special.code, false};
  Collapse(board, random);
  return jewels * kPointsPerJewel * depth;
}

// A swapped cell in the group wins, so the special appears where the player moved; otherwise the
// crossing, otherwise the first cell.
CellPos SpecialPlace(const MatchGroup& group, std::optional<std::pair<CellPos, CellPos>> swapped) {
  for (const CellPos p : group.cells) {
    if (swapped && (p == swapped->first || p == swapped->second)) return p;
  }
  return group.crossing.value_or(group.cells.front());
}

// Clears lines until none is left; the first clearing is at `depth`.
void Cascade(Board& board, GameRandom& random, std::optional<std::pair<CellPos, CellPos>> swapped, int depth,
             MoveOutcome& outcome) {
  for (;; ++depth) {
    const std::vector<MatchGroup> groups = FindMatchGroups(board);
    if (groups.empty()) return;
    CellSet cleared;
    std::vector<NewSpecial> specials;
    for (const MatchGroup& group : groups) {
      for (const CellPos p : group.cells) cleared.set(Board::Index(p));
      // The first cell's code decides the special; SpecialLeftBy gives kEmpty when that code is
      // not a jewel.
      const Code special = SpecialLeftBy(group, board[group.cells.front()].code);
      if (special != kEmpty) specials.push_back({SpecialPlace(group, swapped), special});
    }
    outcome.points += ClearAndSettle(board, cleared, {}, specials, depth, random);
    ++outcome.clearings;
    // Only the first clearing knows the swapped cells; cascades place specials by shape alone.
    swapped.reset();
  }
}

MoveOutcome PlayBomb(Board& board, CellPos a, CellPos b, GameRandom& random) {
  CellSet cleared;
  CellSet triggered;
  // The bomb is not moved. With two bombs the whole board clears; otherwise every jewel of the
  // other cell's colour does. Both cells are marked triggered, so the bomb's own
  // most-common-colour burst never fires, but a special on the other side is untriggered again and
  // still bursts.
  const CellPos bomb = board[a].code == kColourBomb ? a : b;
  const CellPos other = bomb == a ? b : a;
  if (board[other].code == kColourBomb) {
    cleared.set();
  } else {
    AddColour(board, cleared, ColourOf(board[other].code));
  }
  cleared.set(Board::Index(bomb));
  triggered.set(Board::Index(a)).set(Board::Index(b));
  if (board[other].code != kColourBomb) triggered.reset(Board::Index(other));
  MoveOutcome outcome{MoveKind::Bomb, ClearAndSettle(board, cleared, triggered, {}, 1, random), 1};
  Cascade(board, random, std::nullopt, 2, outcome);
  return outcome;
}

}  // namespace

bool CanSwap(const Board& board, CellPos a, CellPos b) {
  if (!OnBoard(a) || !OnBoard(b) || !Adjacent(a, b)) return false;
  return board[a].code != kEmpty && board[b].code != kEmpty && !board[a].blocked && !board[b].blocked;
}

MoveOutcome PlaySwap(Board& board, CellPos a, CellPos b, GameRandom& random) {
  if (!CanSwap(board, a, b)) return {};
  if (board[a].code == kColourBomb || board[b].code == kColourBomb) return PlayBomb(board, a, b, random);
  std::swap(board[a], board[b]);
  if (FindMatchGroups(board).empty()) {
    std::swap(board[a], board[b]);
    return {MoveKind::Wasted, 0, 0};
  }
  MoveOutcome outcome{MoveKind::Matching, 0, 0};
  Cascade(board, random, std::pair{a, b}, 1, outcome);
  return outcome;
}

}  // namespace gw::practice
