/*
 * Builds fresh practice boards and tests whether a board still has a move. FillWithoutLines fills
 * every cell in index order through NewJewel, so that no line is ready-made. BlockCells then marks
 * random distinct cells as blocked. GenerateBoard repeats the whole fill until HasMove finds a
 * swap, and HasMove tests each cell against its right and lower neighbours with IsMove.
 */
#include "practice_game/board_generator.h"

#include <utility>
#include <vector>

#include "practice_game/matches.h"
#include "practice_game/moves.h"

namespace gw::practice {

namespace {

Board FillWithoutLines(GameRandom& random) {
  Board board;
  for (std::size_t i = 0; i < kCellCount; ++i) board[Board::PosOf(i)].code = NewJewel(board, Board::PosOf(i), random);
  return board;
}

void BlockCells(Board& board, GameRandom& random, int count) {
  for (int placed = 0; placed < count && placed < kCellCount;) {
    // A draw that hits an already blocked cell is simply retried, so exactly `count` distinct
    // cells end up blocked, capped at kCellCount.
    Cell& cell = board[Board::PosOf(static_cast<std::size_t>(random.Below(kCellCount)))];
    if (cell.blocked) continue;
    cell.blocked = true;
    ++placed;
  }
}

// The board is taken by value, so the trial swap never touches the caller's board.
bool SwapMakesLine(Board board, CellPos a, CellPos b) {
  std::swap(board[a], board[b]);
  return !FindMatchGroups(board).empty();
}

bool IsMove(const Board& board, CellPos a, CellPos b) {
  if (!CanSwap(board, a, b)) return false;
  const Code first = board[a].code;
  const Code second = board[b].code;
  // A bomb beside any other code counts as a move. Two bombs side by side are excluded.
  if (first == kColourBomb || second == kColourBomb) return first != second;
  // Swapping two jewels with the same match key changes no line, so only differing keys need the
  // trial swap.
  return MatchKey(first) != MatchKey(second) && SwapMakesLine(board, a, b);
}

}  // namespace

Code NewJewel(const Board& board, CellPos p, GameRandom& random) {
  std::vector<int> allowed;
  for (int colour = 0; colour < kColourClasses; ++colour) {
    if (!CompletesLine(board, p, colour)) allowed.push_back(colour);
  }
  // When every colour would complete a line, a line is allowed rather than leaving the cell empty.
  if (allowed.empty()) return static_cast<Code>(random.Below(kColourClasses));
  return static_cast<Code>(allowed[static_cast<std::size_t>(random.Below(static_cast<int>(allowed.size())))]);
}

Board GenerateBoard(GameRandom& random, int blockedCells) {
  for (;;) {
    Board board = FillWithoutLines(random);
    BlockCells(board, random, blockedCells);
    if (HasMove(board)) return board;
  }
}

bool HasMove(const Board& board) {
  for (std::size_t i = 0; i < kCellCount; ++i) {
    const CellPos p = Board::PosOf(i);
    // Testing only rightward and downward neighbours tries each adjacent pair exactly once.
    if (IsMove(board, p, {p.column + 1, p.row}) || IsMove(board, p, {p.column, p.row + 1})) return true;
  }
  return false;
}

}  // namespace gw::practice
