#pragma once
// Scripted sessions: a fixed sequence of boards and screens, for tests and
// demonstrations. The text form, one directive a line ("#" starts a comment):
//
//   board          the next nine lines are the board's rows, nine cells each,
//                  written as in board_text.h ("3", "24", ".", "7*")
//   screen NAME    shows the dialogue of that name (dialogues.h); the script
//                  goes on once it is dismissed (or, "paused", has lifted)
//   moves N        the script goes on after N more moves on the board
//
// While a script runs, only its own screens appear; when it ends, the game
// goes on as a free game from the board it left.
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "practice_game/jewels.h"

namespace gw::practice {

struct ShowScreen {
  int row;
  friend bool operator==(const ShowScreen&, const ShowScreen&) = default;
};
struct PlayMoves {
  int count;
  friend bool operator==(const PlayMoves&, const PlayMoves&) = default;
};
using ScriptStep = std::variant<Board, ShowScreen, PlayMoves>;

struct Script {
  std::vector<ScriptStep> steps;
};

struct ScriptParse {
  Script script;
  std::string error;  // empty when the text was read whole: "line N: why"
};

ScriptParse ParseScript(std::string_view text);

// The longest script file taken: a script is a few hundred lines, and a
// longer file (another file given by mistake) is refused rather than read
// into memory whole.
inline constexpr std::size_t kLongestScript = std::size_t{1} << 20;

// Reads a script from `in`, never more than kLongestScript bytes and one
// more, and parses it; the error also says when it is too long or could not
// be read.
ScriptParse ReadScript(std::istream& in);

}  // namespace gw::practice
