#pragma once
// The options of practice-game.exe:
//   --seed N           the game's seed, 0 to 2^64 - 1 (default 1)
//   --schedule S       scheduled screens: "on" (a chance of 0.05 after each
//                      move), "off", or the chance itself, 0 to 1
//   --script FILE      plays the session script in FILE (script.h)
//   --summary FILE     writes the one-line JSON summary to FILE on exit and
//                      on request: the toolbar's "Write summary" button, or
//                      the summary request posted to the window
//                      (requests.h, which also puts up a notice at once)
//   --zoom P           draws the page at P percent (100 to 400, default 100),
//                      as a browser does on a display scaled to P percent:
//                      the render area then shows the page's top-left part
//   --stale-frame MS   after a restore from minimised, keeps showing the page
//                      as it was before for MS milliseconds (0 to 10000,
//                      default 0), as a window that has not repainted yet;
//                      clicks meanwhile go to the page as it now is
//   --restore-unsettled MS
//                      after a restore from minimised, stands at a smaller
//                      size for MS milliseconds (0 to 10000, default 0)
//                      before it takes its own size back, as a window that
//                      is still being restored
//   --min-width PX     the window may not be made narrower than PX pixels
//                      (0 to 10000, default 0: no minimum), as a browser that
//                      refuses a size it is given
#include <span>
#include <string>
#include <string_view>

#include "practice_game/practice_game.h"

namespace gw::practice {

struct CommandLine {
  std::uint64_t seed = 1;
  double screenRate = GameOptions{}.screenRate;
  std::string scriptPath;   // empty: a free game
  std::string summaryPath;  // empty: no summary file
  int zoomPercent = 100;
  int staleFrameMs = 0;
  int restoreUnsettledMs = 0;
  int minimumWidth = 0;
};

struct CommandLineParse {
  CommandLine line;
  std::string error;  // empty when every argument was understood
};

// The arguments after the program's name.
CommandLineParse ParseCommandLine(std::span<const std::string_view> arguments);

}  // namespace gw::practice
