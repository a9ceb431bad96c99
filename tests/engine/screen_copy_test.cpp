/*
 * Checks that a screen copy holds the game area's pixels as they were at capture, clipped to the
 * screen, and that reads off the screen give kInvalidPixel. Each test paints a game page at an
 * origin on a fake desktop, captures it, and reads by game offset through SampleAt or by screen
 * point through PixelAt. A failed copy and an offset past the 32-bit range both throw TurnFault.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/arithmetic.h"
#include "engine/screen_copy.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/game_page.h"

namespace gw {
namespace {

// Origins this close to the int32 limit make origin plus offset overflow in the last test.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(ScreenCopy, ReadsTheGameAreaAsItWasAtTheCopy) {
  fake::FakeDesktop desktop({1920, 1080});
  const Point origin{100, 120};
  test::GamePage page(desktop, origin);
  page.Set({7, 7}, Rgb(22, 67, 245));
  ScreenCopy copy;
  copy.Capture(desktop, origin);
  page.Set({7, 7}, Rgb(1, 2, 3));  // the game changes after the copy

  // Area reads as left, top, right, bottom: the 848 by 600 area from (100, 120) ends at (948,
  // 720).
  EXPECT_EQ(copy.Area(), (Rect{100, 120, 948, 720}));
  EXPECT_EQ(copy.SampleAt(origin, 7, 7), Rgb(22, 67, 245));
  EXPECT_EQ(copy.PixelAt({107, 127}), Rgb(22, 67, 245));  // same pixel in screen coordinates
  // Offset (847, 599) is the area's far corner and still inside the copy; it was never set, so it
  // reads as the page's own colour there.
  EXPECT_EQ(copy.SampleAt(origin, 847, 599), Rgb(10, 10, 10));
}

TEST(ScreenCopy, OutsideTheScreenReadsInvalid) {
  struct Case {
    Point origin;
    Rect area;
  };
  // Each origin's area is clipped to the 1920 by 1080 screen: from (-300, -50) the 848 by 600 area
  // reaches only to (548, 550), from (1500, 700) it stops at the screen's edges, and the last two
  // lie wholly off it and leave an empty area.
  const Case cases[] = {
      {{-300, -50}, {0, 0, 548, 550}},         // partly left of and above the screen
      {{1500, 700}, {1500, 700, 1920, 1080}},  // partly right of and below it
      {{-2000, 100}, {}},                      // on a monitor left of the primary screen
      {{5000, 5000}, {}},
  };
  for (const Case& c : cases) {
    fake::FakeDesktop desktop({1920, 1080});
    test::GamePage page(desktop, c.origin, Rgb(1, 1, 1));
    ScreenCopy copy;
    copy.Capture(desktop, c.origin);
    EXPECT_EQ(copy.Area(), c.area);
    // An empty area makes no copy call on the desktop, and any overlap makes exactly one.
    EXPECT_EQ(desktop.copyCalls, c.area.Empty() ? 0 : 1);
    // The four corners of the area; each reads the page colour where its screen point lies on the
    // screen and kInvalidPixel where it does not.
    for (const Point offset : {Point{0, 0}, Point{847, 0}, Point{0, 599}, Point{847, 599}}) {
      const Point screen{c.origin.x + offset.x, c.origin.y + offset.y};
      const bool onScreen = screen.x >= 0 && screen.y >= 0 && screen.x < 1920 && screen.y < 1080;
      EXPECT_EQ(copy.SampleAt(c.origin, offset.x, offset.y), onScreen ? Rgb(1, 1, 1) : kInvalidPixel);
    }
  }
}

TEST(ScreenCopy, FollowsAChangeOfScreenSize) {
  fake::FakeDesktop desktop({1920, 1080});
  const Point origin{1500, 100};
  test::GamePage page(desktop, origin, Rgb(5, 5, 5));
  ScreenCopy copy;
  copy.Capture(desktop, origin);
  // Offset 600 from x 1500 is screen x 2100, past a 1920-wide screen; once the screen is 2560
  // wide, the next capture reaches it.
  EXPECT_EQ(copy.SampleAt(origin, 600, 0), kInvalidPixel);
  desktop.SetScreenSize({2560, 1440});
  copy.Capture(desktop, origin);
  EXPECT_EQ(copy.SampleAt(origin, 600, 0), Rgb(5, 5, 5));
}

TEST(ScreenCopy, FailedCopyIsAFaultAndLeavesNothingToRead) {
  fake::FakeDesktop desktop;
  const Point origin{10, 10};
  test::GamePage page(desktop, origin, Rgb(5, 5, 5));
  ScreenCopy copy;
  copy.Capture(desktop, origin);
  desktop.failCopies = 1;
  // The failing capture throws, and the earlier capture's pixels are not left readable afterwards.
  EXPECT_THROW(copy.Capture(desktop, origin), TurnFault);
  EXPECT_EQ(copy.SampleAt(origin, 5, 5), kInvalidPixel);
}

TEST(ScreenCopy, OffsetBeyond32BitsIsAFault) {
  fake::FakeDesktop desktop;
  ScreenCopy copy;
  const Point nearLimit{kMax - 100, kMax - 100};
  copy.Capture(desktop, nearLimit);  // the area lies off the screen: nothing to copy
  EXPECT_EQ(copy.SampleAt(nearLimit, 99, 99), kInvalidPixel);
  // kMax - 100 plus 99 still fits in 32 bits and only reads invalid, while plus 400 passes the
  // limit and throws.
  EXPECT_THROW(copy.SampleAt(nearLimit, 400, 0), TurnFault);
  // -kMax minus 400 passes the limit below, which throws the same way.
  EXPECT_THROW(copy.SampleAt({-kMax, 0}, -400, 0), TurnFault);
}

}  // namespace
}  // namespace gw
