#pragma once
// The matches a swap is scored by: lines of five, four and three, and the L
// and T shapes of five cells within a 3 x 3 box.
#include <array>
#include <string_view>

#include "engine/board_table.h"

namespace gw {

constexpr int kFiveScore = 5;
constexpr int kBoxSize = 3;
constexpr int kLastBoxCorner = kBoardSize - kBoxSize + 1;  // boxes start at columns and rows 1..7

// A shape within a box, its rows top to bottom ('#' = cell of the shape).
// The T shapes are never found in a box whose top-left cell is empty, even
// those that do not cover that cell.
struct BoxShape {
  std::array<std::string_view, kBoxSize> rows;
  bool isT;
};

inline constexpr std::array<BoxShape, 8> kBoxShapes{{
    {{"###", "#..", "#.."}, false},  // L, corner top-left
    {{"#..", "#..", "###"}, false},  // L, corner bottom-left
    {{"###", "..#", "..#"}, false},  // L, corner top-right
    {{"..#", "..#", "###"}, false},  // L, corner bottom-right
    {{"#..", "###", "#.."}, true},   // T, stem from the left column
    {{"###", ".#.", ".#."}, true},   // T, stem from the top row
    {{"..#", "###", "..#"}, true},   // T, stem from the right column
    {{".#.", ".#.", "###"}, true},   // T, stem from the bottom row
}};

constexpr bool InShape(const BoxShape& shape, int dx, int dy) {
  return shape.rows[static_cast<std::size_t>(dy)][static_cast<std::size_t>(dx)] == '#';
}

// A shape's cells as bits, bit dy x 3 + dx for the cell (dx, dy) of the box.
constexpr unsigned BoxMaskBit(int dx, int dy) { return 1u << (dy * kBoxSize + dx); }

inline constexpr std::array<unsigned, kBoxShapes.size()> kBoxShapeMasks = [] {
  std::array<unsigned, kBoxShapes.size()> masks{};
  for (std::size_t s = 0; s < kBoxShapes.size(); ++s) {
    for (int dy = 0; dy < kBoxSize; ++dy) {
      for (int dx = 0; dx < kBoxSize; ++dx) {
        if (InShape(kBoxShapes[s], dx, dy)) masks[s] |= BoxMaskBit(dx, dy);
      }
    }
  }
  return masks;
}();

// Every cell of a shape lies on a line of three within it, so a swap that
// puts a cell on no line of three completes no shape through that cell.
constexpr bool EveryShapeCellOnALineOfThree() {
  for (const BoxShape& shape : kBoxShapes) {
    int cells = 0;
    for (int dy = 0; dy < kBoxSize; ++dy) {
      for (int dx = 0; dx < kBoxSize; ++dx) {
        if (!InShape(shape, dx, dy)) continue;
        ++cells;
        bool row = true;
        bool column = true;
        for (int i = 0; i < kBoxSize; ++i) {
          row = row && InShape(shape, i, dy);
          column = column && InShape(shape, dx, i);
        }
        if (!row && !column) return false;
      }
    }
    if (cells != kFiveScore) return false;
  }
  return true;
}
static_assert(EveryShapeCellOnALineOfThree());

}  // namespace gw
