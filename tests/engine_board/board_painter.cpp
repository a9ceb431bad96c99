/*
 * Builds synthetic game areas for the board reader's tests. A row-major buffer the size of
 * kGameArea, filled with kNeutral, gets single pixels painted at a cell's reference point plus
 * offsets taken from the engine's cell tests, blocked test and screen checks. Copy then places
 * that buffer at the origin inside a screen just large enough to hold it and wraps it in a
 * ScreenCopy, so ReadBoard can read it back at the same origin.
 */
#include "board_painter.h"

#include <stdexcept>

#include "engine/screen_checks.h"

namespace gw::test {

BoardPainter::BoardPainter(Point origin)
    : origin_(origin), pixels_(static_cast<std::size_t>(kGameArea.width * kGameArea.height), kNeutral) {}

void BoardPainter::PaintPixel(Point p, Colour colour) {
  // A bad offset in a test fails loudly here instead of writing into another row's pixel.
  if (!InsideGameArea(p)) throw std::out_of_range("point outside the game area");
  pixels_[static_cast<std::size_t>(p.y * kGameArea.width + p.x)] = colour;
}

void BoardPainter::PaintAt(Cell cell, Point offset, Colour colour) {
  const Point reference = CellReferencePoint(origin_, cell);
  // The reference point is in screen terms for origin_; subtracting the origin gives the game-area
  // point, so the parity shift of column and row 5 carries into the painting too.
  PaintPixel({reference.x - origin_.x + offset.x, reference.y - origin_.y + offset.y}, colour);
}

void BoardPainter::PaintTest(Cell cell, const CellTest& test) {
  PaintAt(cell, test.test.offset, test.test.reference);
  if (test.confirm) PaintAt(cell, test.confirmation.offset, test.confirmation.reference);
}

void BoardPainter::PaintCode(Cell cell, int code) {
  // The first test in table order that yields the code is painted, the same order in which the
  // reader decides a cell.
  for (const CellTest& test : kCellTests) {
    if (test.code == code) {
      PaintTest(cell, test);
      return;
    }
  }
  throw std::invalid_argument("no test yields code " + std::to_string(code));
}

void BoardPainter::PaintBlocked(Cell cell) { PaintAt(cell, kBlockedTest.offset, kBlockedTest.reference); }

void BoardPainter::PaintBoard(const BoardReading& board) {
  for (int y = 1; y <= kBoardSize; ++y) {
    for (int x = 1; x <= kBoardSize; ++x) {
      // Only columns and rows 1 to kBoardSize are painted; index 0 is left neutral.
      if (board.Board[x][y] != kEmpty) PaintCode({x, y}, board.Board[x][y]);
      // A blocked cell also gets the blocked point, on top of its code if it has one.
      if (board.Blocked[x][y]) PaintBlocked({x, y});
    }
  }
}

void BoardPainter::PaintPauseButton() {
  // The last screen check, with both of its points, is the one painted as the pause button.
  const ScreenCheck& gate = kScreenChecks.back();
  PaintPixel(gate.first.offset, gate.first.reference);
  PaintPixel(gate.second.offset, gate.second.reference);
}

ScreenCopy BoardPainter::Copy() const {
  // A screen starting at (0, 0) cannot hold an area at a negative origin.
  if (origin_.x < 0 || origin_.y < 0) throw std::invalid_argument("the game area must lie on the screen");
  // The screen ends exactly at the area's far corner: origin plus the area's width and height.
  const Size screen{origin_.x + kGameArea.width, origin_.y + kGameArea.height};
  std::vector<Colour> pixels(static_cast<std::size_t>(screen.width) * static_cast<std::size_t>(screen.height),
                             kNeutral);
  for (int y = 0; y < kGameArea.height; ++y) {
    // Each game-area row is copied to screen row origin_.y + y, shifted right by origin_.x;
    // everything else stays kNeutral.
    for (int x = 0; x < kGameArea.width; ++x) {
      pixels[static_cast<std::size_t>(origin_.y + y) * static_cast<std::size_t>(screen.width) +
             static_cast<std::size_t>(origin_.x + x)] = pixels_[static_cast<std::size_t>(y * kGameArea.width + x)];
    }
  }
  ScreenCopy copy;
  copy.Assign(screen, std::move(pixels));
  return copy;
}

}  // namespace gw::test
