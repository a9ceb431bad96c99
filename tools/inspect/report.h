#pragma once
#include <optional>
#include <string>

#include "engine/board_reading.h"
#include "engine/move_search.h"
#include "engine/screen_copy.h"
#include "engine/screen_recognition.h"

namespace gw::inspect {

// What a turn would do with a screen copy, without clicking or waiting.
struct Report {
  Point origin;
  ScreenDecision decision;
  std::optional<BoardReading> board;  // when the pause button is visible
  std::optional<Move> move;
};

Report Inspect(const ScreenCopy& copy, Point origin);

std::string FormatText(const Report& report);
std::string FormatJson(const Report& report);

}  // namespace gw::inspect
