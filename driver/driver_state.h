#pragma once
#include <cstdint>
#include <optional>

#include "engine/game_area.h"

namespace gw {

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
  std::optional<GameWindow> GameSeen;
  // Looks in a row that found the game newly in view, and the tick of the
  // last (nothing once its picture has had time to be fresh).
  int NewlyInViewLooks = 0;
  std::optional<std::int32_t> NewlyInViewTick;
  std::int32_t PlaySeconds = 0;
};

}  // namespace gw
