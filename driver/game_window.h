#pragma once
// Finding the game's browser window, keeping its render area at the size
// the engine reads, and making sure the area is in plain view.
#include <array>
#include <optional>
#include <string_view>

#include "driver/driver_state.h"
#include "engine/game_area.h"
#include "platform/platform.h"

namespace gw {

// The browser windows that show the game, in order of preference.
inline constexpr std::array<std::string_view, 4> kGameWindowTitles = {
    "Jewel Academy | Free Online Matching Puzzle Game | Pogo - Google Chrome",
    "Jewel Academy | Free Online Matching Puzzle Game | Pogo - Torch",
    "undefined - Google Chrome",
    "undefined - Torch",
};
inline constexpr std::string_view kRenderAreaClass = "Chrome_RenderWidgetHostHWND";
inline constexpr std::int32_t kResizeSettleMs = 500;

// The game's windows and render area when the game can be played this tick.
// Records the game origin once the area has the right size. Otherwise shows
// why in the status line (resizing the browser when its size is off) and
// gives nothing.
std::optional<GameWindow> LocateGame(DriverState& state, const Platform& platform);

}  // namespace gw
