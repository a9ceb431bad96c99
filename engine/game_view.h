#pragma once
// Whether the game is in plain view on the desktop: looked at by the play
// tick before a turn, and again by the turn right before each click, since
// the turn's waits let the desktop change.
#include "engine/game_area.h"
#include "platform/platform.h"

namespace gw {

// Every corner test point of the area lies over the render window itself.
bool CornersInView(WindowManager& windows, WindowHandle render, const Rect& area);

// The game still stands where it was found: the render window has the same
// rectangle, its browser is not minimised, and nothing lies over a corner
// test point or over `click`.
bool GameStillInView(WindowManager& windows, const LocatedGame& game, Point click);

}  // namespace gw
