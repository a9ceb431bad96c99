#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/board_reading.h"
#include "engine/move_search.h"
#include "engine/screen_copy.h"
#include "engine/screen_recognition.h"
#include "tools/inspect/game_search.h"

namespace gw::inspect {

// Where the game area at an origin lies on the picture.
enum class Placement { Inside, PartlyOutside, Outside };

// Computed in 64 bits, so any 32-bit origin is placed without overflow.
// Unless Outside, the origin lies within a game area's size of the picture
// (at most kMaxBitmapSide), so every point the tool reads, marks or reports
// fits 32 bits with room to spare.
Placement PlaceGameArea(const Rect& picture, Point origin);

// What a turn would do with a screen copy, without clicking or waiting.
struct Report {
  Point origin;
  ScreenDecision decision;
  std::optional<BoardReading> board;  // when the pause button is visible
  std::optional<Move> move;
  bool partlyOutside = false;  // points off the picture read as -1
  // When the origin was found by the search: how many origins next to it fit as well.
  std::optional<std::size_t> foundAlike;
};

// For an origin whose game area is not Outside the copy.
Report Inspect(const ScreenCopy& copy, Point origin);

std::string FormatText(const Report& report);
std::string FormatJson(const Report& report);

// The places the search found when more than one fits: at most
// kListedFits of them, and how many more there are.
constexpr std::size_t kListedFits = 20;
std::string FormatFitsText(const std::vector<Fit>& fits);
std::string FormatFitsJson(const std::vector<Fit>& fits);

}  // namespace gw::inspect
