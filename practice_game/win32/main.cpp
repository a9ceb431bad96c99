// practice-game.exe: the practice game in a window that the program finds
// as it finds the game's browser window. Options: see command_line.h.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "practice_game/command_line.h"
#include "practice_game/script.h"
#include "practice_game/win32/game_window.h"

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "practice-game: %s\n", why.c_str());
  return 2;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show) {
  using namespace gw::practice;
  const std::vector<std::string_view> arguments(__argv + 1, __argv + __argc);
  const CommandLineParse parse = ParseCommandLine(arguments);
  if (!parse.error.empty()) return Fail(parse.error);

  GameOptions options{parse.line.seed, parse.line.screenRate, std::nullopt};
  if (!parse.line.scriptPath.empty()) {
    std::ifstream file(parse.line.scriptPath, std::ios::binary);
    if (!file) return Fail("cannot read " + parse.line.scriptPath);
    std::ostringstream text;
    text << file.rdbuf();
    ScriptParse script = ParseScript(text.str());
    if (!script.error.empty()) return Fail(parse.line.scriptPath + ": " + script.error);
    options.script = std::move(script.script);
  }

  // One screen pixel for one page pixel, whatever the display's scaling.
  SetProcessDPIAware();
  PracticeGame game(std::move(options));
  GameWindow window(game, parse.line.summaryPath, parse.line.zoomPercent, parse.line.staleFrameMs);
  window.Create(show);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
