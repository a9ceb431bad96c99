/*
 * Chooses the turn's move. BuildSwapList lists every pair of neighbouring cells that can be
 * exchanged, and ChooseMove scores each pair with one SwapScorer built from the reading, keeping
 * the best result. A colour-bomb move replaces the swap when no swap reaches four. The avoided
 * cell is passed over in both searches, and if that leaves no swap, the search runs again without
 * it. SwapStatus and BombStatus build the label text for the move.
 */
#include "engine/move_search.h"

#include <optional>

#include "engine/swap_scoring.h"
#include "platform/status_texts.h"

namespace gw {

namespace {

// Score 0, when no swap matches, also gives way to a bomb move.
constexpr int kBombMoveBelow = 4;  // a bomb move beats a three-match, not a four

// The bomb's neighbours in the order they are considered.
constexpr std::array<Cell, 4> kBombDirections{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

// Swapping two cells of the same colour class would leave the class board unchanged, so such pairs
// are not listed.
bool Swappable(const BoardReading& reading, Cell a, Cell b) {
  const std::int16_t first = reading.Board[a.x][a.y];
  const std::int16_t second = reading.Board[b.x][b.y];
  return first != kEmpty && second != kEmpty && first % kColourClasses != second % kColourClasses &&
         !reading.Blocked[a.x][a.y] && !reading.Blocked[b.x][b.y];
}

// A line match takes the lead when nothing as good was found before it, and
// from an equal one only when a special jewel lies on its line.
bool TakesLead(const LineMatch& match, int score, int best) {
  return match.any && (best < score || (best == score && match.special));
}

// With no cell given this is false, so an absent avoid rules nothing out.
bool Includes(Cell a, Cell b, const std::optional<Cell>& cell) { return cell && (*cell == a || *cell == b); }

// Takes the neighbour whose colour class has the highest count. Because the test is strictly
// greater, the first of equal counts in kBombDirections order wins. Blocked cells, negative codes,
// codes at or above kColourBomb and the avoided cell are skipped.
std::optional<Move> BombMove(const BoardReading& reading, const std::optional<Cell>& avoid) {
  const Cell bomb{reading.BombX, reading.BombY};
  int bestCount = -1;
  Cell chosen;
  for (const Cell step : kBombDirections) {
    const Cell next{bomb.x + step.x, bomb.y + step.y};
    const std::int16_t code = reading.Board[next.x][next.y];
    if (reading.Blocked[next.x][next.y] || code < 0 || code >= kColourBomb || Includes(bomb, next, avoid)) continue;
    const int count = reading.ColourCount[static_cast<std::size_t>(code % kColourClasses)];
    if (count > bestCount) {
      bestCount = count;
      chosen = next;
    }
  }
  // bestCount starts at -1, so a neighbour with a count of zero can be chosen, but it still gives
  // no move. The same happens when every neighbour was skipped.
  if (bestCount < 1) return std::nullopt;
  return Move{MoveKind::Bomb, bomb, chosen, bestCount, BombStatus(bestCount)};
}

}  // namespace

// Each cell is paired only with its right and its lower neighbour, so every adjacent pair appears
// once. y runs from kBoardSize down to 1.
SwapList BuildSwapList(const BoardReading& reading) {
  SwapList list;
  auto consider = [&](Cell a, Cell b) {
    // count cannot pass kCapacity, because an n by n board has n(n-1) horizontal and n(n-1)
    // vertical pairs; for n = 8 that is 112.
    if (Swappable(reading, a, b)) list.entries[static_cast<std::size_t>(list.count++)] = {a, b};
  };
  for (int y = kBoardSize; y >= 1; --y) {
    for (int x = 1; x <= kBoardSize; ++x) {
      if (x < kBoardSize) consider({x, y}, {x + 1, y});
      if (y < kBoardSize) consider({x, y}, {x, y + 1});
    }
  }
  return list;
}

Move ChooseMove(const BoardReading& reading, std::optional<Cell> avoid) {
  const SwapList list = BuildSwapList(reading);
  SwapScorer scorer(reading);
  // bestIndex is read only after some swap has raised best above 0.
  int best = 0;
  int bestIndex = 0;
  // The first five-pattern can never be replaced, so the search ends there.
  for (int i = 0; i < list.count && best < kFiveScore; ++i) {
    const SwapEntry& entry = list.entries[static_cast<std::size_t>(i)];
    if (Includes(entry.first, entry.second, avoid)) continue;
    const SwapOutcome outcome = scorer.Score(entry);
    int score = 0;
    // A four beats an earlier three outright, and beats an equal four only when it holds a special
    // jewel. Because four is tried first, an outcome that holds both a four and a three competes
    // as a four. For example, with best 4 a bare three changes nothing.
    if (outcome.five) {
      score = kFiveScore;
    } else if (TakesLead(outcome.four, 4, best)) {
      score = 4;
    } else if (TakesLead(outcome.three, 3, best)) {
      score = 3;
    }
    if (score > 0) {
      best = score;
      bestIndex = i;
    }
  }
  // For example, a best of 3 and a bomb that has a counted neighbour returns the bomb move. A best
  // of 4 skips the bomb. If BombMove finds nothing, the swap stands.
  if (reading.BombX != -1 && best < kBombMoveBelow) {
    if (std::optional<Move> bomb = BombMove(reading, avoid)) return *bomb;
  }
  // Reached when the avoided cell ruled out every scoring swap. The whole search, bomb included,
  // repeats with nothing avoided.
  if (best == 0 && avoid) return ChooseMove(reading);
  if (best == 0) return {MoveKind::None, {}, {}, 0, std::string(kNoMatchesStatus)};
  const SwapEntry& chosen = list.entries[static_cast<std::size_t>(bestIndex)];
  return {MoveKind::Swap, chosen.first, chosen.second, best, SwapStatus(best, chosen.first)};
}

// For example, score 3 with its first cell at (1,8) gives "3-match: 1,8".
std::string SwapStatus(int score, Cell first) {
  return std::to_string(score) + std::string(kSwapStatusJoin) + std::to_string(first.x) + std::string(kCellSeparator) +
         std::to_string(first.y);
}

std::string BombStatus(int count) {
  return std::string(kBombStatusPrefix) + std::to_string(count) + std::string(kBombStatusSuffix);
}

}  // namespace gw
