#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "engine/game_area.h"

namespace gw {

// The game's windows and their rectangles as one look found them.
struct GameMeasure {
  WindowHandle browser = 0;
  WindowHandle render = 0;
  Rect outer;  // the browser's
  Rect area;   // the render child's
  friend bool operator==(const GameMeasure&, const GameMeasure&) = default;
};

// A browser's and its render area's widths and heights, which a move alone
// leaves as they are.
struct GameSizes {
  WindowHandle browser = 0;
  std::array<std::int64_t, 4> sizes{};
  friend bool operator==(const GameSizes&, const GameSizes&) = default;
};

// The play driver's window-level state, all clear when the window is made.
struct DriverState {
  std::int32_t GameOriginX = 0;
  std::int32_t GameOriginY = 0;
  // Tick after which the next snooze begins, and after which the current one
  // ends. Any tick value is a valid deadline, 0 included: "none" is kept apart.
  std::optional<std::int32_t> SnoozeStartTick;
  std::optional<std::int32_t> SnoozeEndTick;
  bool StartBeepPending = false;
  // Where the last tick of this run of play that looked found the game in
  // view (nothing: not in view); LookedSinceStart says whether one looked.
  bool LookedSinceStart = false;
  std::optional<LocatedGame> GameSeen;
  // Looks in a row that found the game newly in view, and the tick of the
  // last (nothing once its picture has had time to be fresh).
  int NewlyInViewLooks = 0;
  std::optional<std::int32_t> NewlyInViewTick;
  std::int32_t PlaySeconds = 0;
  // Resizes in a row that left the render area at the wrong size, and the
  // sizes a browser kept after the last of them: no further resize until
  // its sizes change.
  int ResizeTries = 0;
  std::optional<GameSizes> SizeRefused;
};

}  // namespace gw
