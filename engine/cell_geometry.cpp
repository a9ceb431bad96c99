#include "engine/cell_geometry.h"

#include <cmath>
#include <cstdint>

#include "engine/arithmetic.h"
#include "engine/board_table.h"

namespace gw {

namespace {

// One axis of a cell's position, `extra` pixels further on, before rounding.
// The origin plus the first cell's offset must itself fit in 32 bits.
std::int32_t CellAxis(std::int32_t origin, std::int32_t firstCell, int index, double extra) {
  const std::int32_t start = CheckedInt32(std::int64_t{origin} + firstCell);
  return CheckedInt32(RoundHalfEven(extra + (index - 1) * kCellPitch + start));
}

double ClickExtra(double r) { return std::floor(r * kCellClickSpread) + kCellClickInset; }

}  // namespace

Point CellReferencePoint(Point origin, Cell cell) {
  return {CellAxis(origin.x, kFirstCell.x, cell.x, 0), CellAxis(origin.y, kFirstCell.y, cell.y, 0)};
}

Point CellClickPoint(Point origin, Cell cell, double r1, double r2) {
  return {CellAxis(origin.x, kFirstCell.x, cell.x, ClickExtra(r1)),
          CellAxis(origin.y, kFirstCell.y, cell.y, ClickExtra(r2))};
}

}  // namespace gw
