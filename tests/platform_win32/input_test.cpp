// Clicks and the Ctrl key, as the play engine and the stop key use them,
// while another program's window has the focus.
#include <windows.h>

#include <thread>

#include <gtest/gtest.h>

#include "platform/win32/win32_input.h"
#include "tests/platform_win32/desktop_test.h"
#include "tests/platform_win32/other_process.h"
#include "tests/platform_win32/probe_runner.h"
#include "tests/platform_win32/test_window.h"

namespace gw::win32::test {
namespace {

class InputTest : public DesktopTest {
 protected:
  Win32Pointer pointer;
  Win32Keys keys;
};

TEST_F(InputTest, MovesThePointer) {
  for (const Point target : {Point{10, 20}, Point{321, 234}}) {
    pointer.MoveCursor(target);
    EXPECT_TRUE(WaitUntil([&] { return pointer.CursorPosition() == target; }))
        << "pointer at " << pointer.CursorPosition().x << "," << pointer.CursorPosition().y;
  }
}

TEST_F(InputTest, AClickReachesAnotherProgramsWindowWhereThePointerIs) {
  OtherProcess recorder(L"Gemwright click target", {300, 200, 500, 400});
  ASSERT_NE(recorder.Window(), nullptr) << "click-recorder.exe did not show its window";
  pointer.MoveCursor({337, 251});
  pointer.PressLeftButton();
  pointer.ReleaseLeftButton();
  EXPECT_TRUE(WaitUntil([&] { return recorder.Recorded() == "down 37 51\nup 37 51\n"; }))
      << "recorded: " << recorder.Recorded();
}

// The user's button, as the check before each click reads it: down while
// held, up once released (pressed here over a window of the test's own).
TEST_F(InputTest, SeesAMouseButtonHeldDown) {
  TestWindow pad({.title = "Gemwright button pad", .outer = {600, 200, 800, 400}});
  pointer.MoveCursor({700, 300});
  EXPECT_FALSE(pointer.IsButtonDown());
  pointer.PressLeftButton();
  EXPECT_TRUE(WaitUntil([&] { return pointer.IsButtonDown(); }));
  pointer.ReleaseLeftButton();
  EXPECT_TRUE(WaitUntil([&] { return !pointer.IsButtonDown(); }));
}

TEST_F(InputTest, SeesTheCtrlKeyWhileAnotherProgramHasTheFocus) {
  // As in play: one program has the focus, the user's key press comes from
  // outside (here the probe), and this program only looks.
  OtherProcess focused(L"Gemwright focus holder", {300, 200, 500, 400});
  ASSERT_NE(focused.Window(), nullptr);
  bool seenDown = false;
  std::thread user([] { RunProbe(L"press-ctrl \"Gemwright focus holder\""); });
  WaitUntil([&] { return (seenDown = keys.IsControlDown()); }, 10000);
  user.join();
  EXPECT_TRUE(seenDown);
  EXPECT_TRUE(WaitUntil([&] { return !keys.IsControlDown(); }));
  EXPECT_EQ(GetForegroundWindow(), focused.Window());
}

}  // namespace
}  // namespace gw::win32::test
