#pragma once
// Jewel codes as the board shows them, and the board that holds them.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/board_table.h"

namespace gw::practice {

using Code = std::int16_t;

// The specials: a first-kind jewel bursts its 3 x 3 square, a second-kind
// jewel its row and column, a third-kind jewel three rows and three columns.
enum class JewelKind { Plain, First, Second, Third };

constexpr Code MakeJewel(int colour, JewelKind kind) {
  return static_cast<Code>(static_cast<int>(kind) * kColourClasses + colour);
}
// A coloured jewel, plain or special; the colour bomb has no colour.
constexpr bool IsJewel(Code code) { return code >= 0 && code < kColourBomb; }
// A special jewel of any kind, or the colour bomb.
constexpr bool IsSpecial(Code code) { return code >= kColourClasses; }
constexpr int ColourOf(Code code) { return code % kColourClasses; }
constexpr JewelKind KindOf(Code code) { return static_cast<JewelKind>(code / kColourClasses); }
// Jewels line up by colour class and bombs only with bombs; empty cells
// (key -1) never line up.
constexpr int MatchKey(Code code) { return IsJewel(code) ? ColourOf(code) : code; }

// A cell by column and row, both 1..9 as the board is read.
struct CellPos {
  int column = 1;
  int row = 1;
  friend constexpr bool operator==(const CellPos&, const CellPos&) = default;
};

constexpr bool OnBoard(CellPos p) {
  return p.column >= 1 && p.column <= kBoardSize && p.row >= 1 && p.row <= kBoardSize;
}
constexpr bool Adjacent(CellPos a, CellPos b) {
  const int dx = a.column - b.column;
  const int dy = a.row - b.row;
  return dx * dx + dy * dy == 1;
}

struct Cell {
  Code code = kEmpty;
  bool blocked = false;  // cannot be swapped until a match happens beside it
  friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

constexpr int kCellCount = kBoardSize * kBoardSize;

class Board {
 public:
  static constexpr std::size_t Index(CellPos p) {
    return static_cast<std::size_t>((p.row - 1) * kBoardSize + (p.column - 1));
  }
  static constexpr CellPos PosOf(std::size_t index) {
    return {static_cast<int>(index) % kBoardSize + 1, static_cast<int>(index) / kBoardSize + 1};
  }

  Cell& operator[](CellPos p) { return cells_[Index(p)]; }
  const Cell& operator[](CellPos p) const { return cells_[Index(p)]; }

  friend bool operator==(const Board&, const Board&) = default;

 private:
  std::array<Cell, kCellCount> cells_{};
};

}  // namespace gw::practice
