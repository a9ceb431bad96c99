#pragma once
// Finding the game in a picture without being told its origin: every origin
// at which a turn would recognise a screen, judged by the engine's own
// screen checks and board reading, grouped into places and weighed by the
// evidence each stands on.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/screen_copy.h"
#include "engine/screen_recognition.h"

namespace gw::inspect {

// The most places the search weighs, and the most origins at which it reads
// the board: past them the picture is not a screenshot to search (time and
// memory stay bounded whatever it shows).
constexpr std::size_t kMaxPlaces = 4096;
constexpr std::size_t kMaxBoardReadings = 32768;

// An origin at which a turn recognises a dialogue, or sees the pause button
// and reads the board; the strongest of a group of neighbouring ones.
struct Fit {
  Point origin;
  ScreenDecision decision;
  // The two sample points of the screen, plus for the board every cell that
  // reads as a jewel or as blocked.
  int evidence = 0;
  // Neighbouring origins of the same screen with as much evidence: a pixel's
  // shift that the colour tolerances forgive. The first in reading order is
  // taken (of an even and an odd origin that read alike, the even one).
  std::size_t alike = 0;
};

struct GameSearch {
  // The strongest evidence first; of equal evidence, places wholly on the
  // picture, then partly off it, then mostly off it, each in reading order.
  std::vector<Fit> places;
  // Why the picture could not be searched (more than kMaxPlaces places or
  // kMaxBoardReadings readings); `places` is then empty.
  std::optional<std::string> refused;
};

// The places in the picture where the game fits. An origin counts only when
// the recognised screen's two sample points lie on the picture (a point off
// it reads as white and proves nothing); the rest of the game area may lie
// outside. A board whose cells read outweighs a place of two points that
// would put the game over it wherever it fits, and a board read whole
// outweighs every place of two points; places of two points and one screen
// whose game areas overlap are one place; and a place mostly off the picture
// counts only when no place more on it stands on as much evidence.
GameSearch FindGame(const ScreenCopy& copy);

}  // namespace gw::inspect
