#pragma once
// The playing page around the board: background, title, pause button, score
// panel with its menu button, board frame and cells.
#include "practice_game/page_image.h"
#include "practice_game/practice_game.h"

namespace gw::practice {

void DrawBackground(PageImage& image);
void DrawBoardPage(PageImage& image, const PageState& page);

}  // namespace gw::practice
