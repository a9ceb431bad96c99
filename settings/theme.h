#pragma once
// The window's colour scheme: one background for the window and its three
// labels, with text that stays readable on it.
#include "platform/platform.h"

namespace gw {

inline constexpr Colour kNormalColour = Rgb(140, 160, 250);
inline constexpr Colour kSnoozeColour = Rgb(0, 0, 0);
inline constexpr Colour kEditingColour = Rgb(255, 255, 192);

// White text on exactly black (bits 24-31 ignored), black text on anything else.
void ApplyTheme(Toolkit& toolkit, Colour background);

}  // namespace gw
