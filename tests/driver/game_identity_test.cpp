// The browser windows that show the game and its render area's class,
// written out here as the game's pages name them rather than taken from the
// driver, so that a slip in a title, the order or the class name shows.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "driver/locate_game.h"

namespace gw {
namespace {

// In order of preference.
constexpr std::array<std::string_view, 4> kTitles = {
    "Jewel Academy | Free Online Matching Puzzle Game | Pogo - Google Chrome",
    "Jewel Academy | Free Online Matching Puzzle Game | Pogo - Torch",
    "undefined - Google Chrome",
    "undefined - Torch",
};

TEST(GameIdentity, TheFourTitlesInTheirOrder) {
  ASSERT_EQ(kGameWindowTitles.size(), kTitles.size());
  for (std::size_t i = 0; i < kTitles.size(); ++i) EXPECT_EQ(kGameWindowTitles[i], kTitles[i]) << "title " << i;
}

TEST(GameIdentity, TheRenderAreaClass) { EXPECT_EQ(kRenderAreaClass, "Chrome_RenderWidgetHostHWND"); }

}  // namespace
}  // namespace gw
