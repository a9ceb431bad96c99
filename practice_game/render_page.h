#pragma once
// The whole 848 x 600 page as the game shows it now.
#include "practice_game/page_image.h"
#include "practice_game/practice_game.h"

namespace gw::practice {

PageImage RenderPage(const PageState& page);
// The page drawn over `image`, whatever it held: every page covers all of
// it, so the window (and a simulated browser) keeps one image for them all.
void RenderPage(const PageState& page, PageImage& image);

}  // namespace gw::practice
