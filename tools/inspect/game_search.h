#pragma once
// Finding the game in a picture without being told its origin: every origin
// at which a turn would recognise a screen, judged by the engine's own
// screen checks and board reading.
#include <cstddef>
#include <vector>

#include "engine/screen_copy.h"
#include "engine/screen_recognition.h"

namespace gw::inspect {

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

// The places in the picture where the game fits, in reading order. An origin
// counts only when the recognised screen's two sample points lie on the
// picture (a point off it reads as white and proves nothing); the rest of the
// game area may lie outside.
std::vector<Fit> FindGame(const ScreenCopy& copy);

}  // namespace gw::inspect
