// Sixty simulated days of uptime: a burst of play every day, with snoozes
// and stops, the rest of the day stopped with only the play timer ticking;
// on the days the tick counter passes 2^31 and 2^32 the burst spans the
// moment. No wait outlasts its time, every snooze ends on time, no turn faults.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "settings/level_scale.h"
#include "tests/simulation/click_audit.h"
#include "tests/simulation/session_log.h"
#include "tests/support/program.h"

namespace gw::sim {
namespace {

constexpr test::PlaySettings kSettings{95, 6, 3};  // awake about 7 s, snoozing about 3 s
constexpr std::uint32_t kBootTick = 180000;        // the program starts three minutes after the system
constexpr int kDays = 60;
constexpr std::int64_t kDay = 86400LL * 1000;
constexpr std::int64_t kBurst = 30 * 1000;           // play on an ordinary day
constexpr std::int64_t kBoundaryBurst = 240 * 1000;  // play across a counter boundary
// Where the counter passes 2^31 and wraps at 2^32, in ms since the start.
constexpr std::int64_t kBoundaries[] = {(1LL << 31) - kBootTick, (1LL << 32) - kBootTick};

struct Burst {
  std::int64_t from;
  std::int64_t length;
};

Burst BurstOfDay(int day, std::mt19937& random) {
  const std::int64_t dayStart = day * kDay;
  for (const std::int64_t boundary : kBoundaries) {
    if (boundary >= dayStart && boundary < dayStart + kDay) return {boundary - kBoundaryBurst / 2, kBoundaryBurst};
  }
  const std::int64_t evening = 18LL * 3600 * 1000;
  return {dayStart + std::uniform_int_distribution<std::int64_t>(0, evening)(random), kBurst};
}

class Uptime : public testing::Test {
 protected:
  std::int64_t Now() { return timeline.At(program.Now()); }
  void RunUntil(std::int64_t t) { program.Run(static_cast<std::int32_t>(t - Now())); }
  std::int32_t TickAt(std::int64_t t) {
    return static_cast<std::int32_t>(kBootTick + static_cast<std::uint32_t>(static_cast<std::uint64_t>(t)));
  }
  void Stop() {
    if (!program.Running()) return;
    program.StartStop();
    stops.push_back({Now(), kDays * kDay});
  }
  void Start() {
    if (program.Running()) return;
    program.StartStop();
    if (!stops.empty()) stops.back().to = Now();
  }

  test::Program program{test::RealRun(kSettings, kBootTick, 31)};
  ClickAudit audit{program};
  Timeline timeline{program.Now()};
  std::vector<Span> stops;
};

TEST_F(Uptime, SixtyDaysAcrossBothCounterBoundaries) {
  const auto began = std::chrono::steady_clock::now();
  std::mt19937 random(31);
  std::uniform_int_distribution<std::int64_t> stopFor(500, 5000);
  program.OpenGame({31, 0.05, std::nullopt}, {100, 100});
  std::int64_t longestOvershoot = 0;
  for (int day = 0; day < kDays; ++day) {
    const Burst burst = BurstOfDay(day, random);
    RunUntil(burst.from);
    Start();
    // The user stops play once during the first half of the burst, at a
    // random moment, and starts it again a few seconds later.
    const std::int64_t pause =
        burst.from + std::uniform_int_distribution<std::int64_t>(0, burst.length / 2 - 10000)(random);
    program.fake.toolkit.At(TickAt(pause), [this] { Stop(); });
    program.fake.toolkit.At(TickAt(pause + stopFor(random)), [this] { Start(); });
    program.Run(static_cast<std::int32_t>(burst.length));
    // The message loop gets back as soon as the turn under way is over.
    longestOvershoot = std::max(longestOvershoot, Now() - (burst.from + burst.length));
    Stop();
  }
  RunUntil(kDays * kDay);
  audit.Finish();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  const std::int64_t longestTurn = LongestTurnMs(kSettings.speed);

  EXPECT_EQ(audit.ProgramBreaches(), 0) << audit.Describe();  // among them: a turn that faulted
  EXPECT_LE(longestOvershoot, longestTurn + 200);

  // Every snooze ends on time.
  const std::vector<Snooze> snoozes = SnoozesOf(program.fake.toolkit.infoWrites, kBootTick);
  const std::int64_t duration = LevelToSeconds(static_cast<std::int16_t>(kSettings.duration)) * 1000;
  std::vector<Span> snoozeSpans;
  for (const Snooze& snooze : snoozes) {
    snoozeSpans.push_back(snooze.span);
    if (snooze.cut) continue;
    EXPECT_GT(snooze.span.Length(), duration / 2) << "snooze at " << snooze.span.from;
    EXPECT_LE(snooze.span.Length(), duration * 3 / 2 + 100) << "snooze at " << snooze.span.from;
  }
  const std::int64_t frequency = LevelToSeconds(static_cast<std::int16_t>(kSettings.frequency)) * 1000;
  for (const Span& span : AwakeBetween(snoozes, stops)) {
    EXPECT_GE(span.Length(), frequency / 2) << "awake from " << span.from;
    EXPECT_LE(span.Length(), frequency * 3 / 2 + longestTurn + 200) << "awake from " << span.from;
  }

  // No wait outlasts its time: while play runs and no snooze intervenes, one
  // turn follows another at most a play tick after it ended.
  std::vector<std::int64_t> turns;
  Timeline turnTime(kBootTick);
  for (const std::int32_t tick : audit.TurnTicks()) turns.push_back(turnTime.At(tick));
  auto interrupted = [&](const Span& gap) {
    for (const std::vector<Span>* spans : {&snoozeSpans, &stops}) {
      for (const Span& s : *spans) {
        if (s.from <= gap.to && s.to >= gap.from) return true;
      }
    }
    return false;
  };
  std::int64_t longestGap = 0;
  for (std::size_t i = 1; i < turns.size(); ++i) {
    const Span gap{turns[i - 1], turns[i]};
    if (!interrupted(gap)) longestGap = std::max(longestGap, gap.Length());
  }
  EXPECT_LE(longestGap, longestTurn + 200);

  // The snooze schedule ran on across both boundaries: each lies inside a
  // whole snooze or a whole awake span, both held to their lengths above.
  for (const std::int64_t boundary : kBoundaries) {
    const bool snoozing =
        std::any_of(snoozes.begin(), snoozes.end(), [&](const Snooze& s) { return !s.cut && s.span.Holds(boundary); });
    const std::vector<Span> awake = AwakeBetween(snoozes, stops);
    const bool playing = std::any_of(awake.begin(), awake.end(), [&](const Span& s) { return s.Holds(boundary); });
    EXPECT_TRUE(snoozing || playing) << "boundary at " << boundary;
    std::printf("boundary at %lld ms passed %s\n", static_cast<long long>(boundary),
                snoozing ? "in a snooze" : "in play");
  }
  const practice::Counters games = program.GameTotals();
  EXPECT_EQ(games.wastedSwaps, audit.Figures().leftoverWasted);
  EXPECT_EQ(games.strayClicks, audit.Figures().leftoverStrays);
  std::printf("%d days: %zu turns, %zu snoozes, %zu stops, %d moves, longest turn gap %lld ms, in %.1f s\n", kDays,
              turns.size(), snoozes.size(), stops.size(), games.moves, static_cast<long long>(longestGap), seconds);
}

}  // namespace
}  // namespace gw::sim
