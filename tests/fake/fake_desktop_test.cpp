/*
 * Checks the fake desktop and pointer. The desktop tests cover hit testing among stacked and child
 * windows, lookups by title and class, closing, resizing and moving, and composed screen copies
 * with injected failures and click delivery. The pointer tests check that a button lands where the
 * program put the cursor, and that the cursor is clamped to the screen.
 */
#include <gtest/gtest.h>

#include "platform/fake/fake_desktop.h"
#include "platform/fake/fake_input.h"

namespace gw::fake {
namespace {

// A parent of 0 makes a top-level window.
FakeWindow Window(std::string title, Rect rect, WindowHandle parent = 0, std::string className = "Plain") {
  FakeWindow w;
  w.title = std::move(title);
  w.className = std::move(className);
  w.rect = rect;
  w.parent = parent;
  return w;
}

TEST(FakeDesktop, WindowAtFindsTheTopmostDeepestShownWindow) {
  FakeDesktop desktop({800, 600});
  // Windows created later stack above earlier ones.
  const WindowHandle browser = desktop.Create(Window("Browser", {0, 0, 400, 400}));
  const WindowHandle render = desktop.Create(Window("", {10, 50, 390, 390}, browser, "Render"));
  const WindowHandle other = desktop.Create(Window("Other", {300, 300, 500, 500}));
  EXPECT_EQ(desktop.WindowAt({20, 60}), render);
  // (20, 20) lies in the browser but above the child's top edge at 50.
  EXPECT_EQ(desktop.WindowAt({20, 20}), browser);
  // Both browser and other contain (350, 350); other was created later and so lies above.
  EXPECT_EQ(desktop.WindowAt({350, 350}), other);
  desktop.BringToTop(browser);  // the child rises with its parent
  EXPECT_EQ(desktop.WindowAt({350, 350}), render);
  desktop.Window(browser).minimized = true;
  // A minimized parent hides its child too, so nothing is hit there.
  EXPECT_EQ(desktop.WindowAt({20, 60}), 0u);
  EXPECT_EQ(desktop.WindowAt({350, 350}), other);
}

TEST(FakeDesktop, LookupByTitleAndChildByClass) {
  FakeDesktop desktop;
  const WindowHandle lower = desktop.Create(Window("Game", {0, 0, 10, 10}));
  const WindowHandle upper = desktop.Create(Window("Game", {0, 0, 10, 10}));
  const WindowHandle child = desktop.Create(Window("Game", {0, 0, 5, 5}, lower, "Render"));
  // The newer of two equal titles wins.
  EXPECT_EQ(desktop.FindTopLevelWindow("Game"), upper);  // children are never top-level
  EXPECT_EQ(desktop.FindTopLevelWindow("Gam"), 0u);      // exact titles only
  EXPECT_EQ(desktop.FindChildWindow(lower, "Render"), child);
  EXPECT_EQ(desktop.FindChildWindow(upper, "Render"), 0u);
  // Closing lower also removes its child, and its rect lookup then comes back empty.
  desktop.Close(lower);
  EXPECT_FALSE(desktop.Exists(child));
  EXPECT_FALSE(desktop.WindowRect(lower));
  EXPECT_EQ(desktop.FindTopLevelWindow("Game"), upper);
  // The order of the titles ranks the windows before their order on the screen.
  const WindowHandle other = desktop.Create(Window("Other", {0, 0, 10, 10}));
  const std::string_view titles[] = {"None", "Game", "Other"};
  // "None" matches nothing, and "Game" ranks before "Other" though Other was created later.
  EXPECT_EQ(desktop.FindTopLevelWindowByTitles(titles), upper);
  EXPECT_EQ(desktop.FindTopLevelWindowByTitles(std::span(titles).last(1)), other);
  EXPECT_EQ(desktop.FindTopLevelWindowByTitles(std::span(titles).first(1)), 0u);
}

TEST(FakeDesktop, ResizeKeepsThePlaceAndMoveTakesChildrenAlong) {
  FakeDesktop desktop;
  const WindowHandle browser = desktop.Create(Window("B", {100, 100, 300, 300}));
  const WindowHandle render = desktop.Create(Window("", {110, 150, 290, 290}, browser, "Render"));
  desktop.ResizeWindow(browser, {250, 180});
  // The top left stays put: 100 + 250 gives 350 and 100 + 180 gives 280.
  EXPECT_EQ(desktop.WindowRect(browser), (Rect{100, 100, 350, 280}));
  desktop.MoveTo(browser, {-500, 20});
  EXPECT_EQ(desktop.WindowRect(browser), (Rect{-500, 20, -250, 200}));
  // The child moves by the same (-600, -80): 110 becomes -490 and 150 becomes 70. It kept its own
  // size through the parent's resize.
  EXPECT_EQ(desktop.WindowRect(render), (Rect{-490, 70, -310, 210}));
}

TEST(FakeDesktop, ScreenCopyComposesWindowsAndDeliversClicks) {
  FakeDesktop desktop({20, 10});
  FakeWindow top = Window("Top", {5, 0, 10, 10});
  top.fill = Rgb(1, 2, 3);
  std::vector<Point> clicks;
  top.onClick = [&](Point p) { clicks.push_back(p); };
  desktop.Create(top);
  std::vector<Colour> pixels(20 * 10);
  // Pixels are row-major, so indices 4, 5 and 10 are (4,0), (5,0) and (10,0). The window covers x
  // 5..9, its right edge excluded.
  ASSERT_TRUE(desktop.CopyScreen({0, 0, 20, 10}, pixels));
  EXPECT_EQ(pixels[4], desktop.background);
  EXPECT_EQ(pixels[5], Rgb(1, 2, 3));
  EXPECT_EQ(pixels[10], desktop.background);
  desktop.ClickAt({7, 3});
  desktop.ClickAt({15, 3});  // on the bare desktop
  // The click at screen (7, 3) arrives in window coordinates as (7 - 5, 3).
  EXPECT_EQ(clicks, (std::vector<Point>{{2, 3}}));
  // Only the next copy fails.
  desktop.failCopies = 1;
  EXPECT_FALSE(desktop.CopyScreen({0, 0, 20, 10}, pixels));
  EXPECT_TRUE(desktop.CopyScreen({0, 0, 20, 10}, pixels));
}

// As the Win32 pointer's absolute input: the user's hand between the
// program's move and its button does not take the click elsewhere.
TEST(FakePointer, AButtonGoesWhereTheProgramPutThePointer) {
  FakeDesktop desktop({800, 600});
  FakeClock clock;
  FakePointer pointer(desktop, clock);
  pointer.MoveCursor({100, 200});
  pointer.UserMovesTo({400, 300});
  pointer.PressLeftButton();
  pointer.UserMovesTo({420, 310});
  pointer.ReleaseLeftButton();
  EXPECT_EQ(pointer.Clicks(), (std::vector<Point>{{100, 200}}));
  // The program's position is restored after the user's moves.
  EXPECT_EQ(pointer.position, (Point{100, 200}));
}

// The system keeps the pointer on the screen; a screen with no pixels at all
// leaves it at the origin rather than nowhere.
TEST(FakePointer, StaysOnTheScreenWhateverItsSize) {
  struct Case {
    Size screen;
    Point target;
    Point expected;
  };
  // Each axis clamps to 0..size-1: x -5 becomes 0, y 30 becomes 9, x 25 becomes 19.
  const Case cases[] = {
      {{20, 10}, {-5, 30}, {0, 9}},
      {{20, 10}, {25, -1}, {19, 0}},
      {{1, 1}, {7, 7}, {0, 0}},
      {{0, 0}, {7, -7}, {0, 0}},
  };
  for (const Case& c : cases) {
    FakeDesktop desktop(c.screen);
    FakeClock clock;
    FakePointer pointer(desktop, clock);
    pointer.MoveCursor(c.target);
    EXPECT_EQ(pointer.CursorPosition(), c.expected) << c.screen.width << " x " << c.screen.height;
  }
}

}  // namespace
}  // namespace gw::fake
