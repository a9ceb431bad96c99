#pragma once
// What one play turn works with, and the rules that scale its waits and
// scatter its clicks.
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/cell_geometry.h"
#include "engine/game_area.h"
#include "engine/random.h"
#include "engine/screen_checks.h"
#include "engine/screen_copy.h"
#include "engine/user_mouse.h"
#include "platform/platform.h"

namespace gw {

// What play keeps from one turn to the next.
struct PlayMemory {
  UserMouse mouse;
  // A cell whose first click was made and whose second may not have been:
  // the game in that browser window may still hold its jewel selected,
  // ready to pair with the next click beside it.
  std::optional<Cell> selectionLeft;
  WindowHandle selectionBrowser = 0;
};

struct Turn {
  const Platform& platform;
  RandomSource& random;
  const ScreenCopy& copy;
  PlayMemory& memory;
  LocatedGame game;    // where the driver found the game this tick
  std::int32_t delay;  // D, drawn once at the start of the turn

  Point Origin() const { return {game.area.left, game.area.top}; }
};

// D = floor(r x V) + V / 2 with V = (100 - speed) x 20 milliseconds. Here
// rather than in turn.cpp so that the end-to-end tests' facts can give its
// range at each Speed.
inline std::int32_t TurnDelay(int speed, float r) {
  const std::int32_t v = (100 - speed) * 20;
  return static_cast<std::int32_t>(std::floor(static_cast<double>(r) * v)) + v / 2;
}

// The pause before each click of a turn: D / 2, halves to even.
std::int32_t PreClickPause(std::int32_t delay);

// A point drawn uniformly from a click rectangle: r1 decides x, then r2 y.
Point ClickPointIn(const Turn& turn, const ClickTarget& target);

// The point, when it lies in the part of the game area that the turn copied
// from the screen; otherwise a fault. Every click of a turn goes through
// here, so nothing is ever clicked off the screen or beside the game.
Point CheckedClickPoint(const Turn& turn, Point point);

// A fault unless the game is still in view for a click at `point`
// (GameStillInView) and the user's hand is off the mouse (then the status
// says so): every click, a move's second too, since a jewel left selected by
// a second click held back is kept out of the next move. Called right before every click of a turn,
// with no wait in between, so that a click never lands on whatever took the
// game's place, nor under the user's hand.
void CheckBeforeClick(const Turn& turn, Point point);

// A click of the turn: checks that the game is still in view, then clicks.
void ClickInGame(const Turn& turn, Point point, std::int32_t settleMs);

}  // namespace gw
