#pragma once
// The game's dialogue screens and the pause-button gate, tried in this order
// at the start of every turn.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/game_area.h"
#include "platform/geometry.h"

namespace gw {

// A sample point with one reference colour, or two of which either matches.
struct SamplePoint {
  Point offset;
  Colour reference;
  Colour alternative;
  bool hasAlternative;
};

enum class CheckAction { Click, Wait, Gate };

struct ClickTarget {
  Point anchor;         // offset of the rectangle's top-left pixel from the origin
  Size size;            // the click lands uniformly on these w x h pixels
  std::int32_t settle;  // added to the turn delay for the click's settle wait
};

struct ScreenCheck {
  std::string_view status;
  SamplePoint first;
  SamplePoint second;
  std::int16_t tolerance;
  CheckAction action;
  ClickTarget click;  // for CheckAction::Click only
};

namespace screen_colours {
constexpr Colour kButtonTop = Rgb(47, 146, 216);
constexpr Colour kButtonTopNewGame = Rgb(46, 145, 216);
constexpr Colour kButtonTopSmall = Rgb(47, 145, 216);
constexpr Colour kButtonBottom = Rgb(90, 95, 211);
constexpr Colour kButtonBottomSmall = Rgb(89, 96, 211);
constexpr Colour kButtonHover = Rgb(91, 160, 253);
constexpr Colour kBackArrow = Rgb(39, 87, 165);
constexpr Colour kPanelBrown = Rgb(106, 42, 2);
constexpr Colour kPanelGreen = Rgb(18, 85, 9);
constexpr Colour kPauseButton = Rgb(22, 67, 245);
constexpr Colour kBoardEdge = Rgb(255, 255, 254);
}  // namespace screen_colours

namespace detail {
constexpr SamplePoint Either(int dx, int dy, Colour reference) {
  return {{dx, dy}, reference, screen_colours::kButtonHover, true};
}
constexpr SamplePoint Only(int dx, int dy, Colour reference) { return {{dx, dy}, reference, 0, false}; }

// One of the tall blue buttons: the second point 47 pixels below the first,
// the click rectangle's top edge 16 pixels below it.
constexpr ScreenCheck TallButton(std::string_view status, int y, Colour top, int x0, Size size) {
  using namespace screen_colours;
  return {status, Either(400, y, top), Either(400, y + 47, kButtonBottom),
          7,      CheckAction::Click,  {{x0, y + 16}, size, 500}};
}
// One of the small blue buttons: 34 pixels between the points, top edge 11 below.
constexpr ScreenCheck SmallButton(std::string_view status, int y, Colour top, Colour bottom, int x0, Size size) {
  return {status, Either(400, y, top), Either(400, y + 34, bottom), 7, CheckAction::Click, {{x0, y + 11}, size, 500}};
}
}  // namespace detail

inline constexpr std::array<ScreenCheck, 14> kScreenChecks = [] {
  using namespace screen_colours;
  using detail::Only;
  const Size okay{51, 16};
  return std::array<ScreenCheck, 14>{{
      detail::TallButton("Continue Game", 128, kButtonTopNewGame, 356, {127, 15}),
      detail::TallButton("Okay!", 458, kButtonTop, 398, okay),
      detail::TallButton("Okay!", 483, kButtonTop, 398, okay),
      detail::TallButton("Okay!", 496, kButtonTop, 398, okay),
      detail::TallButton("Okay!", 478, kButtonTop, 398, okay),
      detail::TallButton("Okay!", 490, kButtonTop, 398, okay),
      detail::TallButton("Okay!", 464, kButtonTop, 398, okay),
      {"< back <", Only(12, 25, kBackArrow), Only(20, 25, kWhite), 7, CheckAction::Click, {{21, 19}, {14, 14}, 1000}},
      detail::SmallButton("Continue", 380, kButtonTop, kButtonBottom, 390, {69, 12}),
      detail::SmallButton("Okay", 367, kButtonTopSmall, kButtonBottomSmall, 406, {36, 12}),
      {"No",
       Only(357, 151, kPanelBrown),
       Only(567, 442, kPanelGreen),
       5,
       CheckAction::Click,
       {{386, 367}, {28, 18}, 500}},
      {"Restart",
       Only(434, 71, kPanelBrown),
       Only(565, 526, kPanelGreen),
       5,
       CheckAction::Click,
       {{362, 396}, {86, 18}, 1000}},
      {"Paused", Only(410, 175, kPanelBrown), Only(567, 461, kPanelGreen), 5, CheckAction::Wait, {}},
      {"No pause button", Only(7, 7, kPauseButton), Only(52, 550, kBoardEdge), 5, CheckAction::Gate, {}},
  }};
}();

// The row number (1 to 14) of a check, as the game's screens are known by it.
constexpr int RowNumber(const ScreenCheck& check) { return static_cast<int>(&check - kScreenChecks.data()) + 1; }

// Every point read and every pixel clicked lies inside the game area, so a
// turn needs to copy only that area of the screen.
constexpr bool ScreenChecksInsideGameArea() {
  for (const ScreenCheck& check : kScreenChecks) {
    if (!InsideGameArea(check.first.offset) || !InsideGameArea(check.second.offset)) return false;
    if (check.action != CheckAction::Click) continue;
    const Point last{check.click.anchor.x + check.click.size.width - 1,
                     check.click.anchor.y + check.click.size.height - 1};
    if (!InsideGameArea(check.click.anchor) || !InsideGameArea(last)) return false;
  }
  return true;
}
static_assert(ScreenChecksInsideGameArea());

}  // namespace gw
