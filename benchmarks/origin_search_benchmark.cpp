// gemwright-inspect's search for the game in a 3840 x 2160 screenshot
// without --origin: one practice-game page pasted at an odd origin (a board,
// or a dialogue whose plain button many origins fit), two boards, the bare
// desktop, and a desktop of random pixels.
#include <benchmark/benchmark.h>

#include <random>

#include "tests/inspect/game_canvas.h"
#include "tools/inspect/game_search.h"

namespace gw {
namespace {

constexpr Size k4k{3840, 2160};

ScreenCopy WithPages(std::initializer_list<int> rows) {
  Bitmap canvas = inspect::test::Canvas(k4k);
  Point origin{1501, 777};
  for (const int row : rows) {
    practice::PageState page = inspect::test::RandomBoardPage(7);
    page.row = row;
    inspect::test::Paste(canvas, practice::RenderPage(page), origin);
    origin.x -= 1000;
  }
  return inspect::test::CopyOf(canvas);
}

ScreenCopy RandomPixels() {
  Bitmap canvas = inspect::test::Canvas(k4k);
  std::mt19937 random(2160);
  for (Colour& pixel : canvas.pixels) pixel = static_cast<Colour>(random() & 0xFFFFFF);
  return inspect::test::CopyOf(canvas);
}

void Search(benchmark::State& state, const ScreenCopy& copy) {
  std::size_t found = 0;
  for (auto _ : state) {
    const inspect::GameSearch search = inspect::FindGame(copy);
    found = search.places.size();
    benchmark::DoNotOptimize(search.places.data());
  }
  state.counters["places"] = static_cast<double>(found);
}

void BM_OneBoard(benchmark::State& state) { Search(state, WithPages({14})); }
void BM_OneDialogue(benchmark::State& state) { Search(state, WithPages({4})); }
void BM_TwoBoards(benchmark::State& state) { Search(state, WithPages({14, 14})); }
void BM_NoGame(benchmark::State& state) { Search(state, WithPages({})); }
void BM_RandomPixels(benchmark::State& state) { Search(state, RandomPixels()); }

BENCHMARK(BM_OneBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneDialogue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoBoards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomPixels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gw

BENCHMARK_MAIN();
