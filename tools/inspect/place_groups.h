#pragma once
// Neighbouring origins that show the same screen are one place. The rows of
// origins a ScreenScan gives are grouped as they come and each place is
// summed up as it grows, so that the memory held follows the width of a row,
// not the number of origins that fit.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/screen_copy.h"

namespace gw::inspect {

// What a screen check's two points count for; a board adds each cell it reads.
constexpr int kPointEvidence = 2;

// Origins (8-connected) at which a turn recognises one screen.
struct Place {
  std::uint8_t screen = 0;  // the check's row number
  Rect origins;             // the box around them
  Point best;               // the one with the most evidence, the first in reading order of those
  int evidence = 0;         // at `best`
  std::size_t alike = 0;    // others with as much evidence
};

// Origins of one screen that reach wider or taller than the game area (two
// of them would hold games side by side) do not tell where the game is: a
// plain stretch of the screen's colours, not a game.
bool PlacesNothing(const Rect& origins);

// Adds the origins summed up in `from` to `into`, of the same screen.
void Merge(Place& into, const Place& from);
// As Merge, but `into` keeps its best origin whatever `from` stands on.
void Absorb(Place& into, const Place& from);

// Top to bottom, left to right.
bool ReadingOrder(Point a, Point b);

using PlaceSink = std::function<void(const Place&)>;

class PlaceGroups {
 public:
  // `boardReadings`: at most this many origins of the board are read in all.
  PlaceGroups(const ScreenCopy& copy, std::int32_t left, std::size_t boardReadings);

  // Adds the next row of origins (as ScreenScan::NextRow gives them, the
  // first at `left`); each place the row does not continue is whole and goes to `done`.
  void AddRow(const std::vector<std::uint8_t>& screens, std::int32_t y, const PlaceSink& done);
  // After the last row: the places still open go to `done`.
  void Finish(const PlaceSink& done);

  // True once the board was to be read at more origins than allowed; the
  // places of the board are then incomplete.
  bool OverBudget() const { return overBudget_; }

 private:
  struct Run {
    std::int32_t from;
    std::int32_t to;  // exclusive
    std::uint8_t screen;
    std::size_t node;
  };
  struct Node {
    std::size_t parent;
    Place place;
  };

  std::vector<Run> RunsOf(const std::vector<std::uint8_t>& screens);
  void Link(const std::vector<Run>& runs);
  void AddRun(Place& place, const Run& run, std::int32_t y);
  // The gate's two points plus the cells the board reads at the origin.
  int BoardEvidence(Point origin);
  std::size_t Root(std::size_t node);
  void Join(std::size_t a, std::size_t b);
  void Carry(const std::vector<Run>& runs);

  const ScreenCopy& copy_;
  std::int32_t left_;
  std::size_t readingsLeft_;
  bool overBudget_ = false;
  std::vector<Run> previous_;  // the last row's runs; their nodes come first in nodes_
  std::size_t previousNodes_ = 0;
  std::vector<Node> nodes_;
};

}  // namespace gw::inspect
