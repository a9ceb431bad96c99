// practice-game.exe seen from outside, as the program sees the game's
// browser: found by title, its render child by class, the child following
// every resize of the frame, the page taking clicks. (Kept beside the window
// code because it speaks to Windows directly.)
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/game_identity.h"
#include "engine/board_reading.h"
#include "engine/game_area.h"
#include "platform/win32/gdi_holders.h"
#include "practice_game/board_text.h"

namespace {

constexpr char kSummaryFile[] = "window-test-summary.json";

// Up to 30 s: in a fresh Wine prefix the first window of a process can take
// seconds while Wine's own services start beside it.
template <typename Probe>
bool WaitFor(Probe probe) {
  for (int i = 0; i < 1200; ++i) {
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

// The board of a summary, cell by cell in reading order.
std::vector<gw::practice::Cell> SummaryBoard(const std::string& summary) {
  const std::string key = "\"board\":\"";
  const std::size_t start = summary.find(key) + key.size();
  std::istringstream words(summary.substr(start, summary.find('"', start) - start));
  std::vector<gw::practice::Cell> cells;
  for (std::string word; words >> word;) {
    if (word != "/") cells.push_back(gw::practice::ParseCell(word).value_or(gw::practice::Cell{-2, false}));
  }
  return cells;
}

// What the program would read of the board on the screen now.
std::vector<gw::practice::Cell> ReadScreenBoard(HWND page) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  const gw::win32::WindowDc screen;
  const gw::win32::MemoryDc memory(screen.Get());
  const gw::win32::GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen.Get(), width, height));
  {
    const gw::win32::Selection selected(memory.Get(), bitmap.Get());
    BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), 0, 0, SRCCOPY);
  }  // GetDIBits wants the bitmap selected nowhere
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::vector<DWORD> bits(static_cast<std::size_t>(width) * height);
  GetDIBits(memory.Get(), bitmap.Get(), 0, height, bits.data(), &info, DIB_RGB_COLORS);
  std::vector<gw::Colour> pixels;
  for (const DWORD b : bits) pixels.push_back(gw::Rgb((b >> 16) & 0xFF, (b >> 8) & 0xFF, b & 0xFF));
  gw::ScreenCopy copy;
  copy.Assign({width, height}, std::move(pixels));
  RECT r{};
  GetWindowRect(page, &r);
  const gw::BoardReading reading = gw::ReadBoard(copy, {r.left, r.top});
  std::vector<gw::practice::Cell> cells;
  for (int y = 1; y <= gw::kBoardSize; ++y) {
    for (int x = 1; x <= gw::kBoardSize; ++x) {
      const auto cx = static_cast<std::size_t>(x);
      const auto cy = static_cast<std::size_t>(y);
      cells.push_back({reading.Board[cx][cy], reading.Blocked[cx][cy]});
    }
  }
  return cells;
}

TEST(PracticeGameWindow, LooksLikeTheBrowserAndLaysOutItsChild) {
  DeleteFileA(kSummaryFile);
  std::string command = std::string("practice-game.exe --seed 3 --schedule off --summary ") + kSummaryFile;
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(
      CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
  HWND frame = nullptr;
  const std::string title(gw::kGameWindowTitles[0]);
  EXPECT_TRUE(WaitFor([&] { return (frame = FindWindowA(nullptr, title.c_str())) != nullptr; }));
  HWND page = frame ? FindWindowExA(frame, nullptr, std::string(gw::kRenderAreaClass).c_str(), nullptr) : nullptr;
  if (page) {
    EXPECT_EQ(SizeOf(page).cx, gw::kGameArea.width);
    EXPECT_EQ(SizeOf(page).cy, gw::kGameArea.height);

    // A click on the new-game button starts the game; the board on the screen
    // reads as the game's own, wherever the window stands.
    PostMessageA(page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(419, 151));
    PostMessageA(page, WM_LBUTTONUP, 0, MAKELPARAM(419, 151));
    PostMessageA(frame, WM_APP + 1, 0, 0);
    std::string summary;
    EXPECT_TRUE(
        WaitFor([&] { return (summary = ReadFile(kSummaryFile)).find("\"screen\":14,") != std::string::npos; }));
    const std::vector<gw::practice::Cell> board = SummaryBoard(summary);
    EXPECT_EQ(board.size(), 81u) << summary;
    for (const int step : {0, 1}) {
      RECT r{};
      GetWindowRect(frame, &r);
      SetWindowPos(frame, HWND_TOP, r.left + step, r.top + step, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
      EXPECT_TRUE(WaitFor([&] { return ReadScreenBoard(page) == board; })) << "moved by " << step;
    }

    // Resized as the program resizes a browser: the child changes by as much.
    const SIZE outer = SizeOf(frame);
    SetWindowPos(frame, HWND_NOTOPMOST, 0, 0, outer.cx + 31, outer.cy - 17, SWP_NOMOVE | SWP_SHOWWINDOW);
    EXPECT_TRUE(WaitFor([&] { return SizeOf(page).cx == gw::kGameArea.width + 31; }));
    EXPECT_EQ(SizeOf(page).cy, gw::kGameArea.height - 17);
  } else {
    ADD_FAILURE() << "no render child";
  }
  if (frame) PostMessageA(frame, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
    ADD_FAILURE() << "the game did not end";
    TerminateProcess(process.hProcess, 1);  // else it keeps CTest waiting on its output
    WaitForSingleObject(process.hProcess, 10000);
  }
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
