#pragma once
// Boards as text: nine rows of nine cells, each cell a jewel code 0..24 or
// "." for an empty cell, followed by "*" when the cell is blocked.
#include <optional>
#include <string>
#include <string_view>

#include "practice_game/jewels.h"

namespace gw::practice {

std::string CellText(Cell cell);
std::optional<Cell> ParseCell(std::string_view text);

// The cells in reading order, separated by spaces, rows by " / ".
std::string BoardText(const Board& board);

}  // namespace gw::practice
