#pragma once
// The look of the jewels and the board's cells, for a person's eye. What the
// program reads of a cell is settled afterwards (reading_layer.h).
#include "practice_game/jewels.h"
#include "practice_game/page_image.h"
#include "practice_game/shapes.h"

namespace gw::practice {

// A jewel of `code` (not empty) with its centre and size; cells use 19.
void DrawJewel(PageImage& image, Vec centre, double radius, Code code);

// A cell's tile and what it holds: the jewel, the lock of a blocked cell,
// the frame of the selected cell.
void DrawCell(PageImage& image, CellPos cell, Cell content, bool selected);

}  // namespace gw::practice
