// practice-game.exe seen from outside, as the program sees the game's
// browser: found by title, its render child by class, the child following
// every resize of the frame, the page taking clicks. (Kept beside the window
// code because it speaks to Windows directly.)
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/game_area.h"

namespace {

constexpr char kTitle[] = "Jewel Academy | Free Online Matching Puzzle Game | Pogo - Google Chrome";
constexpr char kSummaryFile[] = "window-test-summary.json";

template <typename Probe>
bool WaitFor(Probe probe) {
  for (int i = 0; i < 200; ++i) {
    if (probe()) return true;
    Sleep(25);
  }
  return false;
}

SIZE SizeOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

std::string ReadFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(PracticeGameWindow, LooksLikeTheBrowserAndLaysOutItsChild) {
  DeleteFileA(kSummaryFile);
  std::string command = std::string("practice-game.exe --seed 3 --schedule off --summary ") + kSummaryFile;
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &process));
  HWND frame = nullptr;
  EXPECT_TRUE(WaitFor([&] { return (frame = FindWindowA(nullptr, kTitle)) != nullptr; }));
  HWND page = frame ? FindWindowExA(frame, nullptr, "Chrome_RenderWidgetHostHWND", nullptr) : nullptr;
  if (page) {
    EXPECT_EQ(SizeOf(page).cx, gw::kGameArea.width);
    EXPECT_EQ(SizeOf(page).cy, gw::kGameArea.height);

    // Resized as the program resizes a browser: the child changes by as much.
    const SIZE outer = SizeOf(frame);
    SetWindowPos(frame, HWND_NOTOPMOST, 0, 0, outer.cx + 31, outer.cy - 17, SWP_NOMOVE | SWP_SHOWWINDOW);
    EXPECT_TRUE(WaitFor([&] { return SizeOf(page).cx == gw::kGameArea.width + 31; }));
    EXPECT_EQ(SizeOf(page).cy, gw::kGameArea.height - 17);

    // A click on the new-game button starts the game.
    PostMessageA(page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(419, 151));
    PostMessageA(page, WM_LBUTTONUP, 0, MAKELPARAM(419, 151));
  } else {
    ADD_FAILURE() << "no render child";
  }
  if (frame) PostMessageA(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
  DWORD exitCode = 1;
  GetExitCodeProcess(process.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 0u);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);

  // The summary is written on exit.
  const std::string summary = ReadFile(kSummaryFile);
  EXPECT_NE(summary.find("\"dialogues_dismissed\":1,"), std::string::npos) << summary;
  EXPECT_NE(summary.find("\"screen\":14,"), std::string::npos) << summary;
  EXPECT_NE(summary.find("\"stray_clicks\":0,"), std::string::npos) << summary;
}

}  // namespace
