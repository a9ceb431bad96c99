// One board decision as a turn makes it: reading the board from a captured
// 848 x 600 game area, then choosing the move. The boards are game-like:
// six colour classes, no line of three standing, a few specials, blocked
// cells and the odd colour bomb.
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "board_painter.h"
#include "engine/board_reading.h"
#include "engine/move_search.h"
#include "random_boards.h"
#include "reference_search.h"

namespace gw {
namespace {

constexpr test::BoardMix kGameLike{"game-like", 0.0, 6, 0.08, 0.004, 0.03, true};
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

// What the set of boards asks of the search, shown with the timings.
std::string MovesOfTheSet() {
  std::map<std::string, int> moves;
  for (const Captured& captured : Boards()) {
    const Move move = ChooseMove(captured.board);
    ++moves[move.kind == MoveKind::Swap   ? std::to_string(move.score) + "-match"
            : move.kind == MoveKind::Bomb ? "bomb"
                                          : "none"];
  }
  std::string text;
  for (const auto& [kind, count] : moves) text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + kind;
  return text;
}

}  // namespace
}  // namespace gw

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::AddCustomContext("boards", std::to_string(gw::kBoards) + " game-like: " + gw::MovesOfTheSet());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
