// practice-game.exe seen from outside, as the program sees the game's
// browser: found by title, its render child by class, the child following
// every resize of the frame, the page taking clicks.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/game_identity.h"
#include "engine/board_reading.h"
#include "engine/game_area.h"
#include "platform/win32/gdi_holders.h"
#include "practice_game/board_text.h"
#include "practice_game/requests.h"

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
  // The render child comes a moment after the titled frame.
  HWND page = nullptr;
  EXPECT_TRUE(WaitFor([&] {
    return frame && (page = FindWindowExA(frame, nullptr, std::string(gw::kRenderAreaClass).c_str(), nullptr));
  }));
  if (page) {
    EXPECT_EQ(SizeOf(page).cx, gw::kGameArea.width);
    EXPECT_EQ(SizeOf(page).cy, gw::kGameArea.height);

    // A click on the new-game button starts the game; the board on the screen
    // reads as the game's own, wherever the window stands.
    PostMessageA(page, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(419, 151));
    PostMessageA(page, WM_LBUTTONUP, 0, MAKELPARAM(419, 151));
    PostMessageA(frame, WM_APP + gw::practice::kSummaryRequest, 0, 0);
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

// practice-game.exe started with a wide command line, its standard error
// going to a file; the exit status, and what it wrote there.
struct GameRun {
  DWORD exitCode = 1;
  std::string errors;
};

GameRun RunGame(const std::wstring& options, bool closeOnceShown) {
  GameRun run;
  const wchar_t* errorsFile = L"window-test-errors.txt";
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE errors = CreateFileW(errorsFile, GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
  std::wstring command = L"practice-game.exe " + options;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdError = errors;
  PROCESS_INFORMATION process{};
  const BOOL started =
      CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  CloseHandle(errors);
  if (!started) {
    ADD_FAILURE() << "practice-game.exe did not start";
    return run;
  }
  if (closeOnceShown) {
    HWND frame = nullptr;
    const std::string title(gw::kGameWindowTitles[0]);
    EXPECT_TRUE(WaitFor([&] { return (frame = FindWindowA(nullptr, title.c_str())) != nullptr; }));
    if (frame) PostMessageA(frame, WM_CLOSE, 0, 0);
  }
  if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
    ADD_FAILURE() << "the game did not end";
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, 10000);
  }
  GetExitCodeProcess(process.hProcess, &run.exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  std::ifstream file(errorsFile, std::ios::binary);
  run.errors.assign(std::istreambuf_iterator<char>(file), {});
  return run;
}

bool IsFolder(const std::wstring& name) {
  const DWORD attributes = GetFileAttributesW(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Names outside ASCII reach the files they name, and what cannot be done is
// said, with the name whole, on the standard error stream it was given.
TEST(PracticeGameWindow, FileNamesOutsideAsciiAndFailuresAreTold) {
  const std::wstring summary = L"Zusammenfassung Gr\u00FC\u00DFe \u8A2D\u5B9A.json";
  DeleteFileW(summary.c_str());
  GameRun run = RunGame(L"--seed 3 --schedule off --summary \"" + summary + L"\"", true);
  EXPECT_EQ(run.exitCode, 0u) << run.errors;
  std::ifstream written(std::filesystem::path(summary), std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(written), {});
  EXPECT_NE(text.find("\"screen\":"), std::string::npos) << "no summary under the wide name";
  written.close();
  DeleteFileW(summary.c_str());

  const std::wstring folder = L"Ordner \u00FC";
  CreateDirectoryW(folder.c_str(), nullptr);
  run = RunGame(L"--seed 3 --summary \"" + folder + L"\"", true);
  // Standard error is a text stream: its lines end in CR LF.
  EXPECT_EQ(run.errors, "practice-game: cannot write the summary Ordner \xC3\xBC: not a plain file\r\n");
  EXPECT_TRUE(IsFolder(folder));
  RemoveDirectoryW(folder.c_str());

  const std::wstring script = L"Skript \u00FC.txt";
  {
    std::ofstream file(std::filesystem::path(script), std::ios::binary);
    file << "moves x\n";
  }
  run = RunGame(L"--script \"" + script + L"\"", false);
  EXPECT_EQ(run.exitCode, 2u);
  EXPECT_EQ(run.errors.rfind("practice-game: Skript \xC3\xBC.txt: ", 0), 0u) << run.errors;
  DeleteFileW(script.c_str());

  run = RunGame(L"--no-such-option", false);
  EXPECT_EQ(run.exitCode, 2u);
  EXPECT_EQ(run.errors.rfind("practice-game: ", 0), 0u) << run.errors;
}

// A file longer than any script (some other file given by mistake) is
// refused with its reason, not read whole and played.
TEST(PracticeGameWindow, AFileLongerThanAnyScriptIsRefused) {
  const std::wstring script = L"long-script.txt";
  {
    std::ofstream file(std::filesystem::path(script), std::ios::binary);
    const std::string line = std::string(63, '#') + "\n";
    for (int i = 0; i < (1 << 20) / 64; ++i) file << line;
    file << "\n";  // one byte more than the longest script
  }
  const GameRun run = RunGame(L"--script " + script, false);
  EXPECT_EQ(run.exitCode, 2u);
  EXPECT_EQ(run.errors, "practice-game: long-script.txt: longer than 1 MB, which no script is\r\n");
  DeleteFileW(script.c_str());
}

}  // namespace
