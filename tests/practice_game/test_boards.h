#pragma once
// Boards for the practice game's tests: a filler that never lines up, with a
// few cells set by hand.
#include <initializer_list>
#include <string_view>
#include <utility>

#include "practice_game/board_text.h"
#include "practice_game/jewels.h"
#include "practice_game/page_layout.h"

namespace gw::practice::testing {

// Rows and columns each alternate two of the colours 2..5, so filler never
// forms a line, even after columns have fallen by different amounts. Hand-set
// cells use colours 0 and 1.
inline Code Filler(CellPos p) { return static_cast<Code>(2 + p.column % 2 + 2 * (p.row % 2)); }

inline Board FillerBoard() {
  Board board;
  for (std::size_t i = 0; i < kCellCount; ++i) board[Board::PosOf(i)].code = Filler(Board::PosOf(i));
  return board;
}

// The filler board with cells written as in board_text.h ("0", "12", "3*").
inline Board BoardWith(std::initializer_list<std::pair<CellPos, std::string_view>> cells) {
  Board board = FillerBoard();
  for (const auto& [at, text] : cells) board[at] = ParseCell(text).value();
  return board;
}

inline Point CentreOf(CellPos cell) {
  const Rect r = CellRect(cell);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace gw::practice::testing
