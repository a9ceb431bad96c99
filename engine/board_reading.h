#pragma once
// The 9 x 9 jewel board as the turn's screen copy shows it: a jewel code per
// cell, the blocked cells, how many jewels of each colour class there are and
// where the colour bomb is.
#include <array>
#include <cstdint>
#include <span>

#include "engine/board_table.h"
#include "engine/cell_geometry.h"
#include "engine/screen_copy.h"
#include "platform/geometry.h"

namespace gw {

// Columns and rows 1..9 with an empty border at 0 and 10, so that a look one
// step past the playing field finds an empty cell.
constexpr int kGridSize = kBoardSize + 2;

template <typename T>
using Grid = std::array<std::array<T, kGridSize>, kGridSize>;  // indexed [x][y]

constexpr std::int16_t kNoTest = -1;

struct BoardReading {
  Grid<std::int16_t> Board;                                  // jewel codes; -1 empty or unrecognised
  Grid<bool> Blocked;                                        // may not take part in a swap
  std::array<std::int16_t, kColourClasses + 1> ColourCount;  // cells per colour class, bomb not counted
  std::int32_t BombX = -1;                                   // the last colour bomb in reading order;
  std::int32_t BombY = -1;                                   // BombX is -1 when there is none
  // Which row of kCellTests set each cell's code (kNoTest when none did),
  // so a picture of the reading can show which point read what.
  Grid<std::int16_t> DecidedBy;
};

// Every offset from a cell's reference point that the reading may sample.
std::span<const Point> CellSampleOffsets();

// Reads the board from the copy. Pure: nothing but the copy is read.
BoardReading ReadBoard(const ScreenCopy& copy, Point origin);

}  // namespace gw
