#pragma once
#include <string>

#include "practice_game/practice_game.h"

namespace gw::practice {

// The game's counters, level, screen and board as one line of JSON, e.g.
// {"seed":1,"moves":3,...,"screen":14,"board":"0 1 2 ... / ..."}.
std::string SummaryJson(const PracticeGame& game);

}  // namespace gw::practice
