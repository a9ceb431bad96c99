#pragma once
// Choosing the turn's move from the board: the best swap of two neighbouring
// cells, or a colour-bomb move, or none.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/board_reading.h"

namespace gw {

struct SwapEntry {
  Cell first;
  Cell second;  // the right or lower neighbour of `first`
};

// Every swap worth scoring, in the order the scoring visits them: rows from
// the bottom up, columns left to right, at each cell its horizontal pair
// before its vertical one.
struct SwapList {
  static constexpr int kCapacity = 2 * kBoardSize * (kBoardSize - 1);
  std::array<SwapEntry, kCapacity> entries{};
  int count = 0;
};

SwapList BuildSwapList(const BoardReading& reading);

enum class MoveKind { Swap, Bomb, None };

struct Move {
  MoveKind kind = MoveKind::None;
  // The cells mean nothing when the kind is None.
  Cell first;          // a swap's first cell, or the bomb
  Cell second;         // a swap's second cell, or the bomb's chosen neighbour
  int score = 0;       // the swap's score (3, 4 or 5), or the bomb's colour count
  std::string status;  // what lblInfo shows: "4-match: 3,7", "Color bomb for 12!", "No matches"
};

// The swap with the best match, ties going as the scoring order decides; a
// colour-bomb move instead when nothing better than a three-match exists.
// Moves that include the cell `avoid` are passed over, unless every move
// does.
Move ChooseMove(const BoardReading& reading, std::optional<Cell> avoid = std::nullopt);

// The status texts of the two kinds of move: a swap's score, kSwapStatusJoin,
// its first cell's column, kCellSeparator and row ("4-match: 3,7"); a colour
// bomb's kBombStatusPrefix, the count of its colour, kBombStatusSuffix
// ("Color bomb for 12!").
inline constexpr std::string_view kSwapStatusJoin = "-match: ";
inline constexpr std::string_view kCellSeparator = ",";
inline constexpr std::string_view kBombStatusPrefix = "Color bomb for ";
inline constexpr std::string_view kBombStatusSuffix = "!";
std::string SwapStatus(int score, Cell first);
std::string BombStatus(int count);

}  // namespace gw
