// The pointer as the play engine moves and clicks it, the user's mouse
// button and the Ctrl key as the program reads them.
#include <ostream>

#include "tests/contract/contract_test.h"

namespace gw::contract {
namespace {

// Where the pointer goes, given in screen sizes: a point off the screen
// stops at its edge, as the system keeps the pointer on the screen.
struct MoveCase {
  const char* name;
  Point target;  // added to `fromEnd` times the screen's size
  Point fromEnd;
  Point expected;  // likewise
};
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

const MoveCase kMoveCases[] = {
    {"InsideTheScreen", {10, 20}, {0, 0}, {10, 20}},
    {"ElsewhereInside", {321, 234}, {0, 0}, {321, 234}},
    {"TopLeftCorner", {0, 0}, {0, 0}, {0, 0}},
    {"BottomRightCorner", {-1, -1}, {1, 1}, {-1, -1}},
    {"LeftOfAndAboveTheScreen", {-5, -7}, {0, 0}, {0, 0}},
    {"RightOfAndBelowTheScreen", {10, 10}, {1, 1}, {-1, -1}},
};

using MoveContract = DesktopContractTable<MoveCase>;

TEST_P(MoveContract, ThePointerGoesThereOrToTheEdge) {
  const MoveCase& c = GetParam();
  const Size screen = world->Screen().ScreenSize();
  const auto onScreen = [&](Point p) {
    return Point{p.x + c.fromEnd.x * screen.width, p.y + c.fromEnd.y * screen.height};
  };
  // From elsewhere first, so that a move that does nothing shows.
  world->Pointer().MoveCursor({screen.width / 2, screen.height / 2});
  world->Pointer().MoveCursor(onScreen(c.target));
  const Point expected = onScreen(c.expected);
  EXPECT_TRUE(world->Eventually([&] { return world->Pointer().CursorPosition() == expected; }))
      << "pointer not at " << expected.x << "," << expected.y;
}

INSTANTIATE_TEST_SUITE_P(Targets, MoveContract, testing::ValuesIn(kMoveCases), kCaseName);

// The left button pressed by the program counts as held until released, as
// the check before each click reads it (pressed over a window of the test's
// own).
TEST_F(DesktopContract, ThePressedButtonIsDownUntilReleased) {
  world->Open({.title = "Jewels | Button pad", .outer = {600, 200, 800, 400}});
  world->Pointer().MoveCursor({700, 300});
  EXPECT_FALSE(world->Pointer().IsButtonDown());
  world->Pointer().PressLeftButton();
  EXPECT_TRUE(world->Eventually([&] { return world->Pointer().IsButtonDown(); }));
  world->Pointer().ReleaseLeftButton();
  EXPECT_TRUE(world->Eventually([&] { return !world->Pointer().IsButtonDown(); }));
}

TEST_F(DesktopContract, TheCtrlKeyIsDownWhileHeld) {
  EXPECT_FALSE(world->Keys().IsControlDown());
  world->HoldControl(true);
  EXPECT_TRUE(world->Eventually([&] { return world->Keys().IsControlDown(); }));
  world->HoldControl(false);
  EXPECT_TRUE(world->Eventually([&] { return !world->Keys().IsControlDown(); }));
}

}  // namespace
}  // namespace gw::contract
