#pragma once
// Draws game areas the way the board reader expects to see them: a neutral
// background with the sample points of each cell in their reference colours.
#include <vector>

#include "board_text.h"
#include "engine/board_reading.h"
#include "engine/board_table.h"
#include "engine/game_area.h"
#include "engine/screen_copy.h"

namespace gw::test {

// Matches none of the board's or the screen checks' colours.
constexpr Colour kNeutral = Rgb(128, 128, 128);

class BoardPainter {
 public:
  // Cells are placed as for a game area at `origin`, whose parity moves
  // column and row 5 by a pixel.
  explicit BoardPainter(Point origin = {0, 0});

  // Paints the point of one cell test, and its second point if it has one.
  void PaintTest(Cell cell, const CellTest& test);
  // Paints a code as the first test in table order that yields it.
  void PaintCode(Cell cell, int code);
  void PaintBlocked(Cell cell);
  // A pixel at an offset from the cell's reference point.
  void PaintAt(Cell cell, Point offset, Colour colour);
  // A pixel at an offset from the game origin.
  void PaintPixel(Point gameAreaPoint, Colour colour);
  // Every cell of a board, codes and blocked flags.
  void PaintBoard(const BoardReading& board);
  // The game's pause button and board edge, which let a turn read the board.
  void PaintPauseButton();

  // The game area alone, row by row from the origin.
  const std::vector<Colour>& GameArea() const { return pixels_; }
  // A copy of a screen large enough to hold the game area at the origin.
  ScreenCopy Copy() const;

 private:
  Point origin_;
  std::vector<Colour> pixels_;
};

}  // namespace gw::test
