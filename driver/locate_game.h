#pragma once
// Finding the game's browser window, keeping its render area at the size
// the engine reads, and making sure the area is in plain view.
#include <array>
#include <optional>
#include <string_view>

#include "driver/driver_state.h"
#include "driver/game_identity.h"
#include "engine/game_area.h"
#include "platform/platform.h"

namespace gw {

inline constexpr std::int32_t kResizeSettleMs = 500;
// Resizes in a row that may leave the render area at the wrong size before
// the browser is taken to refuse its size.
inline constexpr int kResizeTries = 3;

// The game's windows and render area when the game can be played this tick.
// Records the game origin once the area has the right size. Otherwise shows
// why in the status line (resizing the browser when its size is off and
// stands still) and gives nothing.
std::optional<LocatedGame> LocateGame(DriverState& state, const Platform& platform);

}  // namespace gw
