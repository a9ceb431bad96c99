#pragma once
// The dialogue screens: the title page, the side page, and the boxes and
// panels shown over the dimmed board. Buttons are drawn where the screen
// checks look for them.
#include "practice_game/page_image.h"
#include "practice_game/practice_game.h"

namespace gw::practice {

// Draws the page of `page.row`, one of the dialogue rows 1..13.
void DrawDialoguePage(PageImage& image, const PageState& page);

}  // namespace gw::practice
