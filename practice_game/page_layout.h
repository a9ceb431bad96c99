#pragma once
// Where the parts of the 848 x 600 page lie, in pixels from its top-left
// corner (the game origin).
#include <optional>

#include "platform/geometry.h"
#include "practice_game/jewels.h"

namespace gw::practice {

// A cell's reference point, from which its pixels are read. The reading
// rounds a half pixel (column or row 5) to the even screen pixel, which is
// one or the other neighbour depending on the origin; the page draws such a
// cell at the lower one and makes every pixel that is read two pixels wide
// and tall, so that both roundings read the same.
int CellLeft(int column);  // column 10 gives the board's right edge
int CellTop(int row);      // row 10 gives the board's bottom edge
Point CellCorner(CellPos p);
Rect CellRect(CellPos p);
Rect BoardRect();

std::optional<CellPos> CellAt(Point page);

// The pause button at the top left, whose blue the gate looks for at (7, 7).
constexpr Rect kPauseButton{2, 2, 30, 30};
// The white menu button under the score panel, read at (52, 550).
constexpr Rect kMenuButton{26, 534, 190, 566};

}  // namespace gw::practice
