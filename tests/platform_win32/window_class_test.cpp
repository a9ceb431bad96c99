// Windows of the program's own classes: messages reach the object that
// handles the window, and a class or window that Windows refuses is named.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/wide_text.h"
#include "platform/win32/window_class.h"
#include "tests/platform_win32/desktop_test.h"

namespace gw::win32::test {
namespace {

// WM_APP + 11 lies in the application's private range, so no system code sends it and any sighting
// comes from the test itself.
constexpr UINT kProbeMessage = WM_APP + 11;

// Records each message number in the order received and leaves the answer to the default
// procedure, so the window still behaves normally.
class Recorder final : public MessageHandler {
 public:
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    seen.push_back(message);
    return DefWindowProcW(window, message, wParam, lParam);
  }
  bool Saw(UINT message) const { return std::find(seen.begin(), seen.end(), message) != seen.end(); }
  std::vector<UINT> seen;
};

using WindowClassTest = DesktopTest;

TEST_F(WindowClassTest, MessagesFromTheFirstOnReachTheHandlerUntilItIsDetached) {
  Recorder recorder;
  HWND window = MakeWindowOrEnd({"GemwrightClassTest"}, {"the test window", "Class test", WS_POPUP}, recorder);
  ASSERT_NE(window, nullptr);
  // WM_NCCREATE being the first entry shows the handler is attached while CreateWindow is still
  // running, not only after it returns.
  EXPECT_EQ(recorder.seen.front(), static_cast<UINT>(WM_NCCREATE));
  SendMessageW(window, kProbeMessage, 0, 0);
  EXPECT_TRUE(recorder.Saw(kProbeMessage));
  // After DetachHandler, neither the later probe nor the destruction messages may reach the
  // recorder, whose record has just been cleared.
  DetachHandler(window);
  recorder.seen.clear();
  SendMessageW(window, kProbeMessage, 0, 0);
  DestroyWindow(window);
  EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(WindowClassTest, ASecondWindowOfAClassIsMade) {
  Recorder first;
  Recorder second;
  const WindowClass shared{"GemwrightClassTwice"};
  HWND one = MakeWindowOrEnd(shared, {"the first window", "", WS_POPUP}, first);
  // MakeWindow returns the failure text in a MadeWindow instead of ending the program, so a second
  // window of the already used class that fails is reported here.
  const MadeWindow two = MakeWindow(shared, {"the second window", "", WS_POPUP}, second);
  EXPECT_NE(two.window, nullptr) << two.failure;
  EXPECT_TRUE(second.Saw(WM_NCCREATE));
  DestroyWindow(two.window);
  DestroyWindow(one);
}

// Returns the handle of a window already destroyed, so a child made with it as parent is refused
// by Windows.
HWND GoneWindow() {
  Recorder recorder;
  HWND window = MakeWindowOrEnd({"GemwrightClassGone"}, {"the test window", "", WS_POPUP}, recorder);
  DestroyWindow(window);
  return window;
}

TEST_F(WindowClassTest, AWindowThatWindowsRefusesIsNamed) {
  Recorder recorder;
  const MadeWindow made = MakeWindow({"GemwrightClassRefused"},
                                     {"the refused window", "", WS_CHILD, 0, {0, 0, 10, 10}, GoneWindow()}, recorder);
  EXPECT_EQ(made.window, nullptr);
  // An rfind at position 0 checks only that the failure text starts with this prefix; the error
  // number after it is left unchecked.
  EXPECT_EQ(made.failure.rfind("Cannot create the refused window (Windows error ", 0), 0u) << made.failure;
}

// Once the box that says why the program ends shows its text, writes
// "box: " and the text to the error stream and presses OK.
void AnswerTheFailureBox() {
  // Runs on a detached thread because the box holds up the thread that shows it. The thread polls
  // every 20 ms for a dialog-class window (#32770) with the failure title.
  std::thread([] {
    for (;;) {
      wchar_t text[256] = {};
      HWND box = FindWindowW(L"#32770", kFailureTitle);
      if (box && GetDlgItemTextW(box, 0xFFFF, text, 256) > 0) {  // the box's text control
        std::fprintf(stderr, "box: %s\n", Narrow(text).c_str());
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return;
      }
      Sleep(20);
    }
  }).detach();
}

TEST_F(WindowClassTest, ARefusedWindowEndsTheProgramSayingWhich) {
  // EXPECT_EXIT runs the block in a child process, so the box, the watcher thread and the exit
  // with code 1 stay out of the test runner. The pattern matches the line the watcher prints to
  // stderr.
  EXPECT_EXIT(
      {
        AnswerTheFailureBox();
        Recorder recorder;
        MakeWindowOrEnd({"GemwrightClassRefused"}, {"the refused window", "", WS_CHILD, 0, {}, GoneWindow()}, recorder);
      },
      ::testing::ExitedWithCode(1), "box: Cannot create the refused window \\(Windows error");
}

}  // namespace
}  // namespace gw::win32::test
