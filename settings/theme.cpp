/*
 * Sets the window colours to the given background with black text, or white text when the
 * background is pure black.
 */
#include "settings/theme.h"

namespace gw {

void ApplyTheme(Toolkit& toolkit, Colour background) {
  const bool onBlack = RedOf(background) == 0 && GreenOf(background) == 0 && BlueOf(background) == 0;
  toolkit.SetColours(background, onBlack ? kWhite : kBlack);
}

}  // namespace gw
