#pragma once
// Where the board's cells lie on the screen and where a click on one lands.
#include "platform/geometry.h"

namespace gw {

// A board cell: x = column (1 leftmost), y = row (1 top).
struct Cell {
  int x = 0;
  int y = 0;
  friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

// A cell's reference point: (n - 1) x pitch past the first cell's on each
// axis, rounded half to even, so column and row 5 depend on the origin's
// parity. A point beyond 32 bits is a TurnFault.
Point CellReferencePoint(Point origin, Cell cell);

// The click point for the draws r1 (across) and r2 (down), in [0, 1): the
// whole part of r x spread plus the inset is added before the rounding.
Point CellClickPoint(Point origin, Cell cell, double r1, double r2);

}  // namespace gw
