/*
 * Converts the text boards of test tables into a BoardReading and back. ParseBoard reads each row
 * as space-separated tokens. It turns a trailing '*' into the blocked flag and leaves "." cells
 * empty. It counts colour classes for every code except the bomb, and it keeps the position of the
 * last bomb it reads. BoardText writes the same notation, so a failing case can print its board.
 */
#include "board_text.h"

#include <sstream>
#include <stdexcept>

namespace gw::test {

BoardReading ParseBoard(const BoardRows& rows) {
  BoardReading reading{};
  for (auto& column : reading.Board) column.fill(kEmpty);
  // Cells written "." are skipped below, so both grids must start filled with their empty markers.
  for (auto& column : reading.DecidedBy) column.fill(kNoTest);
  for (int y = 1; y <= kBoardSize; ++y) {
    // The rows array is zero-based while cells are one-based, and Board is indexed [x][y], column
    // first.
    std::istringstream row{std::string(rows[static_cast<std::size_t>(y - 1)])};
    for (int x = 1; x <= kBoardSize; ++x) {
      std::string token;
      // A row with fewer than nine tokens throws; tokens past the ninth are ignored.
      if (!(row >> token)) throw std::invalid_argument("short row: " + row.str());
      if (token.back() == '*') {
        reading.Blocked[x][y] = true;
        token.pop_back();
      }
      if (token == ".") continue;
      // std::stoi throws on a token that is not a number.
      const auto code = static_cast<std::int16_t>(std::stoi(token));
      reading.Board[x][y] = code;
      if (code == kColourBomb) {
        reading.BombX = x;
        reading.BombY = y;
      } else {
        ++reading.ColourCount[static_cast<std::size_t>(code % kColourClasses)];
      }
    }
  }
  return reading;
}

std::string BoardText(const BoardReading& reading) {
  std::ostringstream text;
  for (int y = 1; y <= kBoardSize; ++y) {
    for (int x = 1; x <= kBoardSize; ++x) {
      const std::int16_t code = reading.Board[x][y];
      std::string cell = code == kEmpty ? "." : std::to_string(code);
      if (reading.Blocked[x][y]) cell += "*";
      text << (x > 1 ? " " : "") << cell;
    }
    text << "\n";
  }
  return text.str();
}

}  // namespace gw::test
