// One board decision as a turn makes it: reading the board from a captured
// 848 x 600 game area, then choosing the move. The boards are game-like:
// six colour classes, no line of three standing, a few specials, blocked
// cells and the odd colour bomb.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "board_painter.h"
#include "engine/board_reading.h"
#include "engine/move_search.h"
#include "random_boards.h"
#include "reference_search.h"

namespace gw {
namespace {

constexpr test::BoardMix kGameLike{"game-like", 0.0, 6, 0.08, 0.01, 0.03, true};
constexpr int kBoards = 64;
constexpr Point kOrigin{0, 0};  // the copy holds the game area alone

struct Captured {
  BoardReading board;
  ScreenCopy copy;
};

const std::vector<Captured>& Boards() {
  static const std::vector<Captured> boards = [] {
    std::mt19937 random(848600);
    std::vector<Captured> made;
    for (int i = 0; i < kBoards; ++i) {
      const BoardReading board = test::RandomBoard(kGameLike, random);
      test::BoardPainter painter(kOrigin);
      painter.PaintBoard(board);
      made.push_back({board, painter.Copy()});
    }
    return made;
  }();
  return boards;
}

void FullDecision(benchmark::State& state) {
  const std::vector<Captured>& boards = Boards();
  std::size_t i = 0;
  for (auto _ : state) {
    const Move move = ChooseMove(ReadBoard(boards[i].copy, kOrigin));
    benchmark::DoNotOptimize(move);
    i = (i + 1) % boards.size();
  }
}
BENCHMARK(FullDecision);

void BoardReadingOnly(benchmark::State& state) {
  const std::vector<Captured>& boards = Boards();
  std::size_t i = 0;
  for (auto _ : state) {
    const BoardReading reading = ReadBoard(boards[i].copy, kOrigin);
    benchmark::DoNotOptimize(reading);
    i = (i + 1) % boards.size();
  }
}
BENCHMARK(BoardReadingOnly);

void MoveSearchOnly(benchmark::State& state) {
  const std::vector<Captured>& boards = Boards();
  std::size_t i = 0;
  for (auto _ : state) {
    const Move move = ChooseMove(boards[i].board);
    benchmark::DoNotOptimize(move);
    i = (i + 1) % boards.size();
  }
}
BENCHMARK(MoveSearchOnly);

// The plain search every pattern for every swap, for comparison only.
void PlainMoveSearch(benchmark::State& state) {
  const std::vector<Captured>& boards = Boards();
  std::size_t i = 0;
  for (auto _ : state) {
    const Move move = test::ReferenceChooseMove(boards[i].board);
    benchmark::DoNotOptimize(move);
    i = (i + 1) % boards.size();
  }
}
BENCHMARK(PlainMoveSearch);

}  // namespace
}  // namespace gw

BENCHMARK_MAIN();
