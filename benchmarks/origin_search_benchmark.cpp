// gemwright-inspect's search for the game in a 3840 x 2160 screenshot
// without --origin: one practice-game page pasted at an odd origin (a board,
// or a dialogue whose plain button many origins fit), two boards, the bare
// desktop, a desktop of random pixels, the pause button's blue over the
// board edge's white (the most board readings the search makes), and a
// picture of each plain colour that a screen check's point looks for.
//
//   origin_search_benchmark [Google Benchmark options]
//   origin_search_benchmark --list-pictures
//   origin_search_benchmark --write-picture NAME FILE.bmp
//
// The last two give the same pictures as bitmap files, for the peak memory
// of the whole command (benchmarks/gemwright_bench/origin_search.py).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "tests/inspect/game_canvas.h"
#include "tools/inspect/game_search.h"

namespace gw {
namespace {

constexpr Size k4k{3840, 2160};

Bitmap WithPages(std::initializer_list<int> rows) {
  Bitmap canvas = inspect::test::Canvas(k4k);
  Point origin{1501, 777};
  for (const int row : rows) {
    practice::PageState page = inspect::test::RandomBoardPage(7);
    page.row = row;
    inspect::test::Paste(canvas, practice::RenderPage(page), origin);
    origin.x -= 1000;
  }
  return canvas;
}

Bitmap RandomPixels() {
  Bitmap canvas = inspect::test::Canvas(k4k);
  std::mt19937 random(2160);
  for (Colour& pixel : canvas.pixels) pixel = static_cast<Colour>(random() & 0xFFFFFF);
  return canvas;
}

// Blocks of the pause button's colour 543 rows above the board edge's: the
// gate passes at every origin of a block, and the board is read at each
// until the search's limit refuses the picture.
Bitmap GateEverywhere() {
  const ScreenCheck& gate = kScreenChecks.back();
  Bitmap canvas = inspect::test::Canvas(k4k);
  for (int y = 0; y < k4k.height; ++y) {
    for (int x = 0; x < k4k.width; ++x) {
      const bool pause = y < 100 && x % 300 < 200;
      const bool edge = y >= 543 && y < 643;
      if (pause || edge) {
        canvas.pixels[static_cast<std::size_t>(y) * k4k.width + static_cast<std::size_t>(x)] =
            pause ? gate.first.reference : gate.second.reference;
      }
    }
  }
  return canvas;
}

struct Picture {
  std::string name;
  std::function<Bitmap()> make;
};

std::vector<Picture> Pictures() {
  std::vector<Picture> pictures = {
      {"OneBoard", [] { return WithPages({14}); }},
      {"OneDialogue", [] { return WithPages({4}); }},
      {"TwoBoards",
       [] {
         return WithPages({14, 14});
       }},
      {"NoGame", [] { return WithPages({}); }},
      {"RandomPixels", RandomPixels},
      {"GateEverywhere", GateEverywhere},
  };
  for (const Colour colour : inspect::test::CheckColours()) {
    char name[32];
    std::snprintf(name, sizeof name, "Plain/%02x%02x%02x", RedOf(colour), GreenOf(colour), BlueOf(colour));
    pictures.push_back({name, [colour] { return inspect::test::Plain(k4k, colour); }});
  }
  return pictures;
}

void Search(benchmark::State& state, const std::function<Bitmap()>& make) {
  const ScreenCopy copy = inspect::test::CopyOf(make());
  inspect::GameSearch search;
  for (auto _ : state) {
    search = inspect::FindGame(copy);
    benchmark::DoNotOptimize(search.places.data());
  }
  state.counters["places"] = static_cast<double>(search.places.size());
  state.counters["refused"] = search.refused ? 1 : 0;
}

int WritePicture(const std::string& name, const std::string& path) {
  for (const Picture& picture : Pictures()) {
    if (picture.name != name) continue;
    std::ofstream file(path, std::ios::binary);
    file << EncodeBitmap(picture.make());
    return file.flush() ? 0 : 1;
  }
  std::cerr << "no picture " << name << "\n";
  return 2;
}

}  // namespace
}  // namespace gw

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args == std::vector<std::string>{"--list-pictures"}) {
    for (const gw::Picture& picture : gw::Pictures()) std::cout << picture.name << "\n";
    return 0;
  }
  if (args.size() == 3 && args[0] == "--write-picture") return gw::WritePicture(args[1], args[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (const gw::Picture& picture : gw::Pictures()) {
    benchmark::RegisterBenchmark(("BM_" + picture.name).c_str(), gw::Search, picture.make)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
