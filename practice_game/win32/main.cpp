// practice-game.exe: the practice game in a window that the program finds
// as it finds the game's browser window. Options: see command_line.h.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/wide_text.h"
#include "practice_game/command_line.h"
#include "practice_game/script.h"
#include "practice_game/win32/practice_window.h"
#include "practice_game/win32/problem_report.h"

namespace {

int Fail(const std::string& why) {
  gw::practice::ReportProblem(why);
  return 2;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show) {
  using namespace gw::practice;
  const std::vector<std::string> given = gw::win32::CommandLineArguments();
  const std::vector<std::string_view> arguments(given.begin(), given.end());
  const CommandLineParse parse = ParseCommandLine(arguments);
  if (!parse.error.empty()) return Fail(parse.error);

  GameOptions options{parse.line.seed, parse.line.screenRate, std::nullopt};
  if (!parse.line.scriptPath.empty()) {
    const std::string& path = parse.line.scriptPath;
    std::ifstream file(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary);
    if (!file) return Fail("cannot read " + path);
    ScriptParse script = ReadScript(file);
    if (!script.error.empty()) return Fail(path + ": " + script.error);
    options.script = std::move(script.script);
  }
  // One screen pixel for one page pixel, whatever the display's scaling.
  SetProcessDPIAware();
  PracticeGame game(std::move(options));
  PracticeWindow window(game, parse.line);
  window.Create(show);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
