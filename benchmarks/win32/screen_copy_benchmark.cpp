// screen-copy-benchmark.exe [ROUNDS]: what one turn's screen copy costs
// through the real screen reader: the capture of the game area and the
// turn's readings (screen recognition, board reading, move choice), ROUNDS
// times; then, in the same run, as many copies of the whole screen. The
// practice game must show its board. Prints medians and 90th percentiles in
// microseconds, one figure a line.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "driver/game_identity.h"
#include "engine/board_reading.h"
#include "engine/move_search.h"
#include "engine/screen_copy.h"
#include "engine/screen_recognition.h"
#include "platform/win32/win32_screen.h"
#include "platform/win32/win32_windows.h"

namespace gw {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kDefaultRounds = 200;
constexpr int kWarmUpRounds = 5;

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The value below which `share` of the samples lie (nearest rank).
double Percentile(std::vector<double> samples, double share) {
  std::sort(samples.begin(), samples.end());
  const auto rank = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1) + 0.5);
  return samples[rank];
}

struct Figure {
  const char* name;
  std::vector<double> samples;
};

void Print(const Figure& figure) {
  std::printf("%-20s median_us %9.1f  p90_us %9.1f\n", figure.name, Percentile(figure.samples, 0.5),
              Percentile(figure.samples, 0.9));
}

// The top-left corner of the practice game's render area.
std::optional<Point> GameOrigin() {
  win32::Win32Windows windows;
  const WindowHandle browser = windows.FindTopLevelWindow(kGameWindowTitles[0]);
  if (!browser) return std::nullopt;
  const std::optional<Rect> render = windows.WindowRect(windows.FindChildWindow(browser, kRenderAreaClass));
  if (!render) return std::nullopt;
  return Point{render->left, render->top};
}

// The readings of a turn once the screen is copied; the move's status text
// when the board was read.
std::string ReadTurn(const ScreenCopy& copy, Point origin) {
  const ScreenDecision decision = RecogniseScreen(copy, origin);
  if (!decision.boardVisible) return std::string(decision.check->status);
  return ChooseMove(ReadBoard(copy, origin)).status;
}

int Run(int rounds) {
  const std::optional<Point> origin = GameOrigin();
  if (!origin) {
    std::fprintf(stderr, "screen-copy-benchmark: the practice game's window is not there\n");
    return 1;
  }
  // Two readers, so that each keeps its bitmap of its own size.
  win32::Win32Screen turnScreen;
  win32::Win32Screen wholeScreen;
  const Size size = wholeScreen.ScreenSize();
  ScreenCopy copy;
  std::string seen;

  Figure capture{"turn_capture", {}};
  Figure readings{"turn_readings", {}};
  Figure turn{"turn_total", {}};
  for (int round = -kWarmUpRounds; round < rounds; ++round) {
    const Clock::time_point start = Clock::now();
    copy.Capture(turnScreen, *origin);
    const Clock::time_point captured = Clock::now();
    seen = ReadTurn(copy, *origin);
    const Clock::time_point read = Clock::now();
    if (round < 0) continue;
    capture.samples.push_back(Microseconds(captured - start));
    readings.samples.push_back(Microseconds(read - captured));
    turn.samples.push_back(Microseconds(read - start));
  }
  // The whole screen after the turns, so that its large copies do not
  // disturb the turns' memory and caches (the program never makes them).
  Figure wholeCopy{"whole_screen_copy", {}};
  std::vector<Colour> whole(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  for (int round = -kWarmUpRounds; round < rounds; ++round) {
    const Clock::time_point start = Clock::now();
    if (!wholeScreen.CopyScreen({0, 0, size.width, size.height}, whole)) {
      std::fprintf(stderr, "screen-copy-benchmark: the whole screen could not be copied\n");
      return 1;
    }
    if (round >= 0) wholeCopy.samples.push_back(Microseconds(Clock::now() - start));
  }

  std::printf("screen %dx%d, game area at %d,%d, %d rounds, the turn read: %s\n", size.width, size.height, origin->x,
              origin->y, rounds, seen.c_str());
  for (const Figure* figure : {&capture, &readings, &turn, &wholeCopy}) Print(*figure);
  std::printf("whole_to_turn_ratio %.1f\n", Percentile(wholeCopy.samples, 0.5) / Percentile(turn.samples, 0.5));
  return 0;
}

}  // namespace
}  // namespace gw

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : gw::kDefaultRounds;
  if (rounds < 1) {
    std::fprintf(stderr, "usage: screen-copy-benchmark [ROUNDS]\n");
    return 2;
  }
  try {
    return gw::Run(rounds);
  } catch (const std::exception& fault) {  // a copy that failed
    std::fprintf(stderr, "screen-copy-benchmark: %s\n", fault.what());
    return 1;
  }
}
