// desktop-probe.exe as the end-to-end tests use it, on this process's main
// window and test windows.
#include <windows.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <variant>

#include <gtest/gtest.h>

#include "driver/game_identity.h"
#include "pictures/bitmap_file.h"
#include "platform/win32/event_pump.h"
#include "platform/win32/wide_text.h"
#include "tests/platform_win32/main_window_test_support.h"
#include "tests/platform_win32/probe_runner.h"
#include "tests/platform_win32/test_window.h"

namespace gw::win32::test {
namespace {

std::string RectText(const RECT& r) {
  std::ostringstream text;
  text << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom << '\n';
  return text.str();
}

using ProbeOnMainWindow = MainWindowTest;

TEST_F(ProbeOnMainWindow, ListsTheMenuTreeWithStates) {
  window->SetMenuCaption(MenuItem::mnuSpeed, "Speed  95");
  window->SetMenuEnabled(MenuItem::mnuStart, true);
  const ProbeResult result = RunProbe(L"menu-items Gemwright");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output,
            "disabled\t&Options\n"
            "enabled\t&Options\t&Game\n"
            "enabled\t&Options\t&Game\tSpeed  95\n"
            "enabled\t&Options\t&Snoozy\n"
            "enabled\t&Options\t&Snoozy\t&Frequency\n"
            "enabled\t&Options\t&Snoozy\t&Duration\n"
            "enabled\t&Options\t&Picture\n"
            "enabled\t&Options\t&About\n"
            "enabled\t&Options\t&Quit\n"
            "enabled\t&Start\n");
}

TEST_F(ProbeOnMainWindow, ChoosesOnlyWhatAUserCould) {
  const struct {
    const wchar_t* path;
    int exitCode;
  } cases[] = {
      {L"Start", 1},            // disabled
      {L"Options About", 1},    // in the disabled Options menu
      {L"Save", 1},             // hidden
      {L"Options Nothing", 1},  // not there
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunProbe(std::wstring(L"click-menu Gemwright ") + c.path).exitCode, c.exitCode) << Narrow(c.path);
  }
  PumpThreadMessages(0);  // a wrongly posted command is in the queue by now
  EXPECT_TRUE(events.menus.empty());

  window->SetMenuEnabled(MenuItem::mnuOptions, true);
  window->SetMenuCaption(MenuItem::mnuFrequency, "Frequency  0:00");
  EXPECT_EQ(RunProbe(L"click-menu Gemwright &Options &Snoozy \"Frequency  0:00\"").exitCode, 0);
  EXPECT_EQ(RunProbe(L"click-menu Gemwright Options About").exitCode, 0);
  EXPECT_TRUE(WaitUntil([&] { return events.menus.size() == 2; }));
  EXPECT_EQ(events.menus, (std::vector{MenuItem::mnuFrequency, MenuItem::mnuAbout}));
}

TEST_F(ProbeOnMainWindow, ReadsTheLabelsByName) {
  window->SetLabelText(Label::lblInfo, "Click Start to begin");
  window->ShowExplanation("Two\r\nlines");
  EXPECT_EQ(RunProbe(L"label-texts Gemwright").output,
            "lblInfo\tClick Start to begin\nlblOption\t\nlblTalk\tTwo\\r\\nlines\n");
}

TEST_F(ProbeOnMainWindow, ReportsTheWindowAndClientRectangles) {
  window->SetWindowVisible(true);
  RECT outer;
  GetWindowRect(window->Handle(), &outer);
  RECT client;
  GetClientRect(window->Handle(), &client);
  MapWindowPoints(window->Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
  EXPECT_EQ(RunProbe(L"window-rect Gemwright").output, RectText(outer));
  EXPECT_EQ(RunProbe(L"client-rect Gemwright").output, RectText(client));
  EXPECT_EQ(RunProbe(L"window-rect \"No such window\"").exitCode, 1);
}

TEST_F(ProbeOnMainWindow, ReadsAndDismissesAMessageBoxWithTheWindowsTitle) {
  window->SetWindowVisible(true);
  ProbeResult text, ok;
  AnswerBox(
      [&] {
        window->ShowMessage("Gemwright version 10\r\n\r\nReleased:  6.22.22\r\n", "Gemwright",
                            MessageIcon::Information);
      },
      [&] {  // both wait for the box to appear
        text = RunProbe(L"message-box Gemwright 5000");
        ok = RunProbe(L"press-ok Gemwright 5000");
      });
  EXPECT_EQ(text.output, "Gemwright version 10\\r\\n\\r\\nReleased:  6.22.22\\r\\n\n");
  EXPECT_EQ(ok.exitCode, 0);
}

class ProbeOnDesktop : public DesktopTest {};

TEST_F(ProbeOnDesktop, MovesResizesMinimizesRestoresAndCloses) {
  TestWindow target({.title = "Probe target", .outer = {100, 100, 300, 250}, .framed = true, .topmost = false});
  EXPECT_EQ(RunProbe(L"wait-window \"Probe target\" 5000").exitCode, 0);
  RunProbe(L"move \"Probe target\" 150 120");
  RunProbe(L"resize \"Probe target\" 320 240");
  EXPECT_TRUE(WaitUntil([&] {
    RECT r;
    GetWindowRect(target.Handle(), &r);
    return r.left == 150 && r.top == 120 && r.right == 470 && r.bottom == 360;
  }));
  RunProbe(L"minimize \"Probe target\"");
  EXPECT_TRUE(WaitUntil([&] { return IsIconic(target.Handle()) != FALSE; }));
  RunProbe(L"restore \"Probe target\"");
  EXPECT_TRUE(WaitUntil([&] { return IsIconic(target.Handle()) == FALSE; }));
  EXPECT_EQ(RunProbe(L"child-rect \"Probe target\" " + Widen(kRenderAreaClass)).exitCode, 1);
}

TEST_F(ProbeOnDesktop, AnswersEachCommandOfASessionWithOneLine) {
  TestWindow target({.title = "Probe \"session\" target", .outer = {100, 100, 300, 250}, .framed = true});
  RECT outer;
  GetWindowRect(target.Handle(), &outer);
  std::string rect = RectText(outer);
  rect.pop_back();  // the line's end, written \n inside the reply
  const ProbeResult result = RunProbe(L"session",
                                      "[\"wait-window\", \"Probe \\\"session\\\" target\", \"5000\"]\n"
                                      "[\"window-rect\",\"Probe \\\"session\\\" target\"]\n"
                                      "[\"window-rect\", \"Caf\\u00e9 \\ud83d\\ude00\"]\n"
                                      "[\"watch-label\", \"Gemwright\", \"lblInfo\"]\n"
                                      "[\"no-such-command\"]\n"
                                      "window-rect Gemwright\n"
                                      "[\"wait-gone\", \"Probe \\\"session\\\" target\", \"100\"]\n");
  EXPECT_EQ(result.exitCode, 0);
  std::istringstream lines(result.output);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line.rfind("{\"status\":0,\"output\":\"", 0), 0u) << line;
  std::getline(lines, line);
  EXPECT_EQ(line, "{\"status\":0,\"output\":\"" + rect + "\\n\"}");
  std::getline(lines, line);  // UTF-8, surrogate pairs joined
  EXPECT_EQ(line, "{\"status\":1,\"output\":\"no window titled \\\"Caf\xc3\xa9 \xf0\x9f\x98\x80\\\"\\n\"}");
  std::getline(lines, line);
  EXPECT_EQ(line, "{\"status\":2,\"output\":\"watch-label runs only as a process of its own\\n\"}");
  std::getline(lines, line);
  EXPECT_EQ(line.rfind("{\"status\":2,\"output\":\"usage: ", 0), 0u) << line;
  std::getline(lines, line);
  EXPECT_EQ(line, "{\"status\":2,\"output\":\"not a JSON array of strings: window-rect Gemwright\\n\"}");
  std::getline(lines, line);
  EXPECT_EQ(line, "{\"status\":1,\"output\":\"timeout\\n\"}");
  EXPECT_FALSE(std::getline(lines, line)) << line;
}

TEST_F(ProbeOnDesktop, ReportsTheRenderChild) {
  TestWindow browser({.title = "Probe browser", .outer = {100, 100, 400, 300}, .renderChild = true});
  RECT child;
  GetWindowRect(browser.Child(), &child);
  EXPECT_EQ(RunProbe(L"child-rect \"Probe browser\" " + Widen(kRenderAreaClass)).output, RectText(child));
}

TEST_F(ProbeOnDesktop, CoversAPointUntilClosed) {
  PROCESS_INFORMATION process{};
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  std::wstring command = L"\"" + TestFolder() + L"desktop_probe\\desktop-probe.exe\" cover 600 500 40 30";
  ASSERT_TRUE(
      CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
  EXPECT_EQ(RunProbe(L"wait-window \"desktop-probe cover\"").exitCode, 0);
  HWND cover = FindWindowW(nullptr, L"desktop-probe cover");
  EXPECT_TRUE(WaitUntil([&] { return WindowFromPoint({610, 510}) == cover; }));
  EXPECT_NE(WindowFromPoint({640, 530}), cover);
  RunProbe(L"close \"desktop-probe cover\"");
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

TEST_F(ProbeOnDesktop, ScreenshotIsTheWholeScreen) {
  TestWindow window({.outer = {500, 400, 600, 500}});
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring file = std::wstring(temp) + L"probe-screenshot.bmp";
  std::optional<Bitmap> shot;
  // The window's paint reaches the screen a moment after it is drawn.
  EXPECT_TRUE(WaitUntil(
      [&] {
        if (RunProbe(L"screenshot \"" + file + L"\"").exitCode != 0) return false;
        std::ifstream in(file.c_str(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        auto decoded = DecodeBitmap(bytes.str());
        if (!std::holds_alternative<Bitmap>(decoded)) return false;
        shot = std::get<Bitmap>(std::move(decoded));
        return shot->pixels[static_cast<std::size_t>(455 * shot->size.width + 555)] == kQuarterColours[3];
      },
      15000));
  DeleteFileW(file.c_str());
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->size, (Size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));
  EXPECT_EQ(shot->pixels[static_cast<std::size_t>(400 * shot->size.width + 500)], kQuarterColours[0]);
}

}  // namespace
}  // namespace gw::win32::test
