#pragma once
// Boards written as text for tables of test cases: nine rows, top row first,
// nine cells each separated by spaces. A cell is "." (empty) or a jewel
// code, followed by "*" when the cell is blocked ("3*", ".*").
#include <array>
#include <string>
#include <string_view>

#include "engine/board_reading.h"

namespace gw::test {

using BoardRows = std::array<std::string_view, kBoardSize>;

// An empty row, short enough for a board written out in a table.
inline constexpr std::string_view E = ". . . . . . . . .";

// The reading a board reader would make of the board: codes, blocked flags,
// colour counts (blocked cells included) and the last bomb in reading order.
BoardReading ParseBoard(const BoardRows& rows);

std::string BoardText(const BoardReading& reading);

}  // namespace gw::test
