#include "settings/theme.h"

namespace gw {

void ApplyTheme(Toolkit& toolkit, Colour background) {
  constexpr Colour kBlack = Rgb(0, 0, 0);
  constexpr Colour kWhite = Rgb(255, 255, 255);
  const bool onBlack = RedOf(background) == 0 && GreenOf(background) == 0 && BlueOf(background) == 0;
  toolkit.SetColours(background, onBlack ? kWhite : kBlack);
}

}  // namespace gw
