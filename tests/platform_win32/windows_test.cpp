// Measuring and resizing framed windows, as the play tick does with the
// browser. Lookups by title and class, the window under a point and the DPI
// are in the contract tests (tests/contract).
#include <windows.h>

#include <memory>

#include <gtest/gtest.h>

#include "driver/game_identity.h"
#include "platform/win32/win32_windows.h"
#include "tests/platform_win32/desktop_test.h"
#include "tests/platform_win32/test_window.h"

namespace gw::win32::test {
namespace {

// Converts to the WindowHandle type that Win32Windows takes and returns, so its results compare
// directly with TestWindow handles.
WindowHandle HandleOf(HWND window) { return reinterpret_cast<WindowHandle>(window); }

// Reads the outer rectangle, frame included, in screen coordinates, independently of Win32Windows.
Rect RectOf(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return {r.left, r.top, r.right, r.bottom};
}

// A window procedure that answers WM_GETTEXT with no text, as a window of
// the program's own that is busy cannot answer at all.
LRESULT CALLBACK WithoutTextMessages(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETTEXT) return 0;
  return DefWindowProcW(window, message, wParam, lParam);
}

class WindowsTest : public DesktopTest {
 protected:
  Win32Windows windows;
};

TEST_F(WindowsTest, ReadsTitlesWithoutAMessageToTheWindow) {
  TestWindow own({.title = "Jewels | Own window"});
  // The procedure is swapped only for the lookup and restored at once, so TestWindow's handler
  // gets messages again before the window is destroyed. Finding the window anyway shows the title
  // was read without its WM_GETTEXT answer.
  const LONG_PTR procedure =
      SetWindowLongPtrW(own.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WithoutTextMessages));
  const WindowHandle found = windows.FindTopLevelWindow("Jewels | Own window");
  SetWindowLongPtrW(own.Handle(), GWLP_WNDPROC, procedure);
  EXPECT_EQ(found, HandleOf(own.Handle()));
}

TEST_F(WindowsTest, ReportsTheOuterRectangleAndNothingOnceGone) {
  auto window = std::make_unique<TestWindow>(TestWindowOptions{.outer = {120, 130, 420, 330}, .framed = true});
  const WindowHandle handle = HandleOf(window->Handle());
  // Waits until the reported rectangle equals the requested outer one; if that never happens, the
  // message says so.
  ASSERT_TRUE(WaitUntil([&] {
    return windows.WindowRect(handle) == Rect{120, 130, 420, 330};
  })) << "rectangle never settled";
  // Destroys the window; its old handle must then give nullopt rather than stale coordinates.
  window.reset();
  EXPECT_EQ(windows.WindowRect(handle), std::nullopt);
}

TEST_F(WindowsTest, ResizeKeepsThePlaceShowsAndDropsTopmost) {
  TestWindow window({.outer = {150, 160, 450, 360}, .framed = true, .topmost = true});
  // The window is hidden first, so the visibility check afterwards shows that ResizeWindow itself
  // shows the window.
  ShowWindow(window.Handle(), SW_HIDE);
  windows.ResizeWindow(HandleOf(window.Handle()), {331, 222});
  EXPECT_TRUE(WaitUntil([&] {
    // Size 331x222 from the top-left corner at 150,160 gives right 481 and bottom 382. The place
    // is kept and only the size changes.
    return RectOf(window.Handle()) == Rect{150, 160, 481, 382};
  })) << "now "
      << RectOf(window.Handle()).left << "," << RectOf(window.Handle()).top << " " << RectOf(window.Handle()).Width()
      << "x" << RectOf(window.Handle()).Height();
  EXPECT_TRUE(IsWindowVisible(window.Handle()));
  EXPECT_FALSE(GetWindowLongPtrW(window.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(WindowsTest, ResizingTheBrowserBringsTheRenderChildToSize) {
  // The play tick's correction: outer size minus the render area's error.
  TestWindow browser({.outer = {100, 100, 600, 500}, .framed = true, .renderChild = true});
  const Rect outer = RectOf(browser.Handle());
  const Rect client = browser.ClientOnScreen();
  const Size wanted{300, 200};
  // The frame's thickness is added back to the wanted client size. For example, an outer 500x400
  // with a client of 484x361 asks for 500-(484-300)=316 by 400-(361-200)=239, which leaves a
  // 300x200 client.
  windows.ResizeWindow(HandleOf(browser.Handle()),
                       {static_cast<std::int32_t>(outer.Width() - (client.Width() - wanted.width)),
                        static_cast<std::int32_t>(outer.Height() - (client.Height() - wanted.height))});
  EXPECT_TRUE(WaitUntil([&] {
    const Rect now = browser.ClientOnScreen();
    return now.Width() == wanted.width && now.Height() == wanted.height;
  }));
  // The resize must not move the window: the left and top edges stay where they were before.
  EXPECT_EQ(RectOf(browser.Handle()).left, outer.left);
  EXPECT_EQ(RectOf(browser.Handle()).top, outer.top);
}

TEST_F(WindowsTest, IsMinimizedFollowsTheWindow) {
  TestWindow window({.framed = true, .topmost = false});
  // IsMinimized is read straight after each ShowWindow, with no waiting.
  EXPECT_FALSE(windows.IsMinimized(HandleOf(window.Handle())));
  ShowWindow(window.Handle(), SW_MINIMIZE);
  EXPECT_TRUE(windows.IsMinimized(HandleOf(window.Handle())));
  ShowWindow(window.Handle(), SW_RESTORE);
  EXPECT_FALSE(windows.IsMinimized(HandleOf(window.Handle())));
}

}  // namespace
}  // namespace gw::win32::test
