// Clicks and the Ctrl key, as the play engine and the stop key use them,
// while another program's window has the focus. Pointer moves and the held
// button are in the contract tests (tests/contract).
#include <windows.h>

#include <thread>

#include <gtest/gtest.h>

#include "platform/win32/win32_input.h"
#include "tests/platform_win32/desktop_test.h"
#include "tests/platform_win32/other_process.h"
#include "tests/platform_win32/probe_runner.h"

namespace gw::win32::test {
namespace {

class InputTest : public DesktopTest {
 protected:
  Win32Pointer pointer;
  Win32Keys keys;
};

TEST_F(InputTest, AClickReachesAnotherProgramsWindowWhereThePointerIs) {
  OtherProcess recorder(L"Gemwright click target", {300, 200, 500, 400});
  ASSERT_NE(recorder.Window(), nullptr) << "click-recorder.exe did not show its window";
  pointer.MoveCursor({337, 251});
  pointer.PressLeftButton();
  pointer.ReleaseLeftButton();
  EXPECT_TRUE(WaitUntil([&] { return recorder.Recorded() == "down 37 51\nup 37 51\n"; }))
      << "recorded: " << recorder.Recorded();
}

// The user's hand takes the pointer elsewhere between the program's move
// and its click: the click still lands where the program put the pointer.
TEST_F(InputTest, AClickLandsWhereThePointerWasPutThoughTheHandMovedItSince) {
  OtherProcess recorder(L"Gemwright click target", {300, 200, 500, 400});
  ASSERT_NE(recorder.Window(), nullptr) << "click-recorder.exe did not show its window";
  pointer.MoveCursor({337, 251});
  SetCursorPos(452, 363);
  pointer.PressLeftButton();
  SetCursorPos(460, 370);
  pointer.ReleaseLeftButton();
  EXPECT_TRUE(WaitUntil([&] { return recorder.Recorded() == "down 37 51\nup 37 51\n"; }))
      << "recorded: " << recorder.Recorded();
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
