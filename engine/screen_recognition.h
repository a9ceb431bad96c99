#pragma once
#include "engine/screen_checks.h"
#include "engine/screen_copy.h"

namespace gw {

struct ScreenDecision {
  const ScreenCheck* check;  // the first row that recognises its screen, else the gate
  bool boardVisible;         // the gate passed: the turn goes on to the board
};

bool SampleMatches(const ScreenCopy& copy, Point origin, const SamplePoint& point, std::int16_t tolerance);

// Tries the screen checks in order on the turn's copy.
ScreenDecision RecogniseScreen(const ScreenCopy& copy, Point origin);

}  // namespace gw
