/*
 * Turns cell positions into page pixels and back, rounding the fractional cell pitch with halves
 * going down.
 */
#include "practice_game/page_layout.h"

#include <cmath>

namespace gw::practice {

namespace {
// Example: 100.5 gives 100, 100.6 gives 101.
int RoundHalfDown(double value) { return static_cast<int>(std::ceil(value - 0.5)); }
}  // namespace

int CellLeft(int column) { return RoundHalfDown(kFirstCell.x + (column - 1) * kCellPitch); }
int CellTop(int row) { return RoundHalfDown(kFirstCell.y + (row - 1) * kCellPitch); }

Point CellCorner(CellPos p) { return {CellLeft(p.column), CellTop(p.row)}; }

// Each rect ends where the next cell begins, so the rects tile the board without gap or overlap.
Rect CellRect(CellPos p) { return {CellLeft(p.column), CellTop(p.row), CellLeft(p.column + 1), CellTop(p.row + 1)}; }

Rect BoardRect() { return {CellLeft(1), CellTop(1), CellLeft(kBoardSize + 1), CellTop(kBoardSize + 1)}; }

std::optional<CellPos> CellAt(Point page) {
  if (!BoardRect().Contains(page)) return std::nullopt;
  CellPos p;
  while (CellLeft(p.column + 1) <= page.x) ++p.column;
  while (CellTop(p.row + 1) <= page.y) ++p.row;
  return p;
}

}  // namespace gw::practice
