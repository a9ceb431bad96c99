#pragma once
// The whole 848 x 600 page as the game shows it now.
#include "practice_game/page_image.h"
#include "practice_game/practice_game.h"

namespace gw::practice {

PageImage RenderPage(const PageState& page);

}  // namespace gw::practice
