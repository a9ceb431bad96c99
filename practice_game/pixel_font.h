#pragma once
// A small built-in 5 x 7 pixel font for the page's texts (capitals, digits
// and a little punctuation; small letters are drawn as capitals).
#include <optional>
#include <string_view>

#include "practice_game/page_image.h"

namespace gw::practice {

struct TextStyle {
  int scale = 1;  // each font pixel becomes scale x scale
  Colour colour = Rgb(255, 255, 255);
  std::optional<Colour> shadow;  // drawn one font pixel down and right
};

int TextWidth(std::string_view text, int scale);
constexpr int TextHeight(int scale) { return 7 * scale; }

void DrawText(PageImage& image, std::string_view text, Point topLeft, const TextStyle& style);
// Centred on `centreX`, its top at `top`.
void DrawTextCentred(PageImage& image, std::string_view text, int centreX, int top, const TextStyle& style);

}  // namespace gw::practice
