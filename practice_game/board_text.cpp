/*
 * Converts single cells and whole boards to text and back. A cell is written as its code or "."
 * for empty, with "*" added when the cell is blocked. For example, blocked code 7 is written "7*",
 * and a blocked empty cell is written ".*".
 */
#include "practice_game/board_text.h"

#include <charconv>

namespace gw::practice {

std::string CellText(Cell cell) {
  std::string text = cell.code == kEmpty ? "." : std::to_string(cell.code);
  if (cell.blocked) text += '*';
  return text;
}

std::optional<Cell> ParseCell(std::string_view text) {
  Cell cell;
  // The blocked marker is removed first, so "." and the numeric forms are then read the same way
  // whether or not the cell is blocked.
  if (!text.empty() && text.back() == '*') {
    cell.blocked = true;
    text.remove_suffix(1);
  }
  if (text == ".") return cell;
  int code = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
  // Empty text, such as a lone "*", is rejected, as are trailing characters and codes outside
  // 0..kColourBomb.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || code < 0 || code > kColourBomb) {
    return std::nullopt;
  }
  cell.code = static_cast<Code>(code);
  return cell;
}

std::string BoardText(const Board& board) {
  std::string text;
  for (std::size_t i = 0; i < kCellCount; ++i) {
    // At i = 9, 18 and so on a new row begins, so " / " replaces the single space.
    if (i > 0) text += i % kBoardSize == 0 ? " / " : " ";
    text += CellText(board[Board::PosOf(i)]);
  }
  return text;
}

}  // namespace gw::practice
