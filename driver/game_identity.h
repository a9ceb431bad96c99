#pragma once
// The game as the program finds it on the desktop: the browser windows that
// show it, by their titles in order of preference, and the class of the
// render area inside them. The practice game, the tests and the scripts take
// them from here too.
#include <array>
#include <string_view>

namespace gw {

inline constexpr std::array<std::string_view, 4> kGameWindowTitles = {
    "Jewel Academy | Free Online Matching Puzzle Game | Pogo - Google Chrome",
    "Jewel Academy | Free Online Matching Puzzle Game | Pogo - Torch",
    "undefined - Google Chrome",
    "undefined - Torch",
};
inline constexpr std::string_view kRenderAreaClass = "Chrome_RenderWidgetHostHWND";

}  // namespace gw
