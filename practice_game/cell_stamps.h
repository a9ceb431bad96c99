#pragma once
// The board's cells, drawn in full the first time a cell shows something and
// copied afterwards. A cell's drawing fills its tile first and stays inside
// it, so the tile's pixels depend only on the cell, what it holds and whether
// it is selected.
#include "practice_game/jewels.h"
#include "practice_game/page_image.h"

namespace gw::practice {

// Draws the cell as DrawCell does (jewel_art.h), to the same pixels.
void DrawStampedCell(PageImage& image, CellPos cell, Cell content, bool selected);

}  // namespace gw::practice
