#pragma once
// Where and how a jewel cell is read: the blocked test and the colour tests
// of the five stages, in the order they are tried.
#include <array>
#include <cstdint>

#include "engine/game_area.h"
#include "platform/geometry.h"

namespace gw {

constexpr int kBoardSize = 9;  // columns and rows 1..9
constexpr double kCellPitch = 50.625;
constexpr Point kFirstCell{215, 73};  // reference point of cell (1, 1) from the origin

// Jewel codes: -1 empty, 0..5 plain, 6..11 / 12..17 / 18..23 specials of the
// first / second / third kind, 24 the colour bomb. The colour class is code mod 6.
constexpr std::int16_t kEmpty = -1;
constexpr std::int16_t kColourBomb = 24;
constexpr int kColourClasses = 6;

struct ColourTest {
  Point offset;  // from the cell's reference point
  Colour reference;
  std::int16_t tolerance;
};

struct CellTest {
  int stage;  // 1..5
  ColourTest test;
  std::int16_t code;
  bool confirm;  // a second point must match too
  ColourTest confirmation;
};

constexpr ColourTest kBlockedTest{{19, 32}, Rgb(52, 171, 110), 9};

namespace detail {
constexpr CellTest Test(int stage, int dx, int dy, Colour reference, std::int16_t tolerance, std::int16_t code) {
  return {stage, {{dx, dy}, reference, tolerance}, code, false, {}};
}
}  // namespace detail

// Stage 1 tries six points of its own; each later stage reads one point and
// tries its colours in order. The first match sets the code.
inline constexpr std::array<CellTest, 31> kCellTests = [] {
  using detail::Test;
  return std::array<CellTest, 31>{{
      Test(1, 32, 30, Rgb(0, 41, 147), 9, 0),
      Test(1, 27, 34, Rgb(42, 120, 8), 9, 1),
      Test(1, 23, 26, Rgb(220, 65, 0), 9, 2),
      Test(1, 9, 19, Rgb(241, 204, 250), 9, 3),
      Test(1, 30, 30, Rgb(123, 1, 8), 9, 4),
      Test(1, 30, 23, Rgb(236, 173, 13), 9, 5),
      Test(2, 23, 34, Rgb(0, 82, 139), 9, 0),
      Test(2, 23, 34, Rgb(36, 104, 1), 9, 1),
      Test(2, 23, 34, Rgb(226, 61, 1), 9, 2),
      Test(2, 23, 34, Rgb(114, 9, 152), 9, 3),
      Test(2, 23, 34, Rgb(187, 11, 45), 9, 4),
      Test(2, 23, 34, Rgb(242, 166, 22), 9, 5),
      Test(3, 23, 30, Rgb(1, 42, 149), 9, 6),
      Test(3, 23, 30, Rgb(19, 69, 4), 9, 7),
      Test(3, 23, 30, Rgb(156, 17, 0), 9, 8),
      Test(3, 23, 30, Rgb(72, 0, 112), 9, 9),
      Test(3, 23, 30, Rgb(121, 1, 8), 9, 10),
      Test(3, 23, 30, Rgb(193, 86, 10), 9, 11),
      // A match of the first colour without its second point ends stage 4.
      {4, {{31, 23}, Rgb(3, 53, 159), 19}, 12, true, {{24, 24}, Rgb(158, 214, 254), 9}},
      Test(4, 31, 23, Rgb(20, 71, 8), 9, 13),
      Test(4, 31, 23, Rgb(156, 17, 0), 9, 14),
      Test(4, 31, 23, Rgb(78, 5, 121), 19, 15),
      Test(4, 31, 23, Rgb(120, 5, 12), 19, 16),
      Test(4, 31, 23, Rgb(194, 85, 8), 9, 17),
      Test(5, 28, 33, Rgb(14, 126, 254), 9, 18),
      Test(5, 28, 33, Rgb(26, 156, 14), 9, 19),
      Test(5, 28, 33, Rgb(255, 84, 1), 19, 20),
      Test(5, 28, 33, Rgb(148, 40, 204), 19, 21),
      Test(5, 28, 33, Rgb(230, 32, 112), 19, 22),
      Test(5, 28, 33, Rgb(246, 171, 14), 19, 23),
      Test(5, 28, 33, Rgb(98, 186, 92), 29, 24),
  }};
}();

// The click point of a cell lands 16 to 32 pixels right of and below its
// reference point.
constexpr int kCellClickInset = 16;
constexpr int kCellClickSpread = 17;

// Cell reference points lie within one pixel of kFirstCell + (n - 1) x pitch,
// so the largest offsets bound every read and click of the board.
constexpr bool BoardInsideGameArea() {
  const int lastCell = static_cast<int>((kBoardSize - 1) * kCellPitch) + 1;
  auto inside = [&](Point offset) {
    return InsideGameArea({kFirstCell.x + offset.x, kFirstCell.y + offset.y}) &&
           InsideGameArea({kFirstCell.x + lastCell + offset.x, kFirstCell.y + lastCell + offset.y});
  };
  if (!inside(kBlockedTest.offset)) return false;
  for (const CellTest& cell : kCellTests) {
    if (!inside(cell.test.offset) || (cell.confirm && !inside(cell.confirmation.offset))) return false;
  }
  const int farthest = kCellClickInset + kCellClickSpread - 1;
  return inside({0, 0}) && inside({farthest, farthest});
}
static_assert(BoardInsideGameArea());

}  // namespace gw
