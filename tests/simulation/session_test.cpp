// A simulated hour of play at Speed 95 with snoozing on (Frequency 27,
// Duration 10), the user stopping and starting play through the menu and
// covering a corner of the game now and then; read back from the log.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "platform/ticks.h"
#include "settings/level_scale.h"
#include "tests/simulation/click_audit.h"
#include "tests/simulation/session_log.h"
#include "tests/support/program.h"

namespace gw::sim {
namespace {

constexpr test::PlaySettings kSettings{95, 27, 10};
constexpr std::int64_t kHour = 3600 * 1000;
constexpr Point kRenderAt{150, 140};
constexpr int kSlots = 6;  // the user stops play once, and covers a corner once, in each tenth of the hour

struct ClockCase {
  const char* name;  // its test's name
  std::uint32_t start;
  std::uint64_t seed;
};

// What the user did, on the run's time line.
struct Doings {
  std::vector<Span> stops;
  std::vector<Span> covers;
};

class SimulatedHour : public testing::TestWithParam<ClockCase> {
 protected:
  // Plans the user's stops and covers at random moments of the hour.
  void PlanDoings(std::mt19937& random) {
    const std::int64_t slot = kHour / kSlots;
    std::uniform_int_distribution<std::int64_t> at(0, slot * 8 / 10);
    std::uniform_int_distribution<std::int32_t> stopFor(3000, 60000);
    std::uniform_int_distribution<std::int32_t> coverFor(5000, 40000);
    std::uniform_int_distribution<int> corner(0, 3);
    for (int i = 0; i < kSlots; ++i) {
      const std::int64_t stopAt = i * slot + at(random);
      Schedule(stopAt, [this] { BeginStop(); });
      Schedule(stopAt + stopFor(random), [this] { EndStop(); });
      const std::int64_t coverAt = i * slot + at(random);
      const int which = corner(random);
      Schedule(coverAt, [this, which] { Cover(which); });
      Schedule(coverAt + coverFor(random), [this] { Uncover(); });
    }
  }

  void Schedule(std::int64_t at, std::function<void()> action) {
    program.fake.toolkit.At(TickAfter(start, static_cast<std::int32_t>(at)), std::move(action));
  }
  std::int64_t Now() { return timeline.At(program.Now()); }

  void BeginStop() {
    ASSERT_TRUE(program.Running());
    program.StartStop();
    doings.stops.push_back({Now(), kHour});
  }
  void EndStop() {
    ASSERT_FALSE(program.Running());
    program.StartStop();
    doings.stops.back().to = Now();
  }
  void Cover(int corner) {
    const Rect area = program.fake.desktop.Window(program.Game()->Render()).rect;
    const Point at{corner % 2 == 0 ? area.left + 1 : area.left + 798, corner < 2 ? area.top + 1 : area.top + 598};
    fake::FakeWindow cover;
    cover.title = "Untitled - Notepad";
    cover.className = "Notepad";
    cover.rect = {at.x - 60, at.y - 45, at.x + 60, at.y + 45};
    coverWindow = program.fake.desktop.Create(cover);
    audit.OnDesktopChanged();  // a move may now stop after its first click
    doings.covers.push_back({Now(), kHour});
  }
  void Uncover() {
    program.fake.desktop.Close(coverWindow);
    doings.covers.back().to = Now();
  }

  const ClockCase& c = GetParam();
  test::Program program{test::RealRun(kSettings, c.start, c.seed)};
  ClickAudit audit{program};
  std::int32_t start = program.Now();
  Timeline timeline{start};
  Doings doings;
  WindowHandle coverWindow = 0;
};

TEST_P(SimulatedHour, NoClickWhileSnoozingOrStoppedAndNoTurnAimsAtACoveredGame) {
  const auto began = std::chrono::steady_clock::now();
  std::mt19937 random(static_cast<std::uint32_t>(c.seed));
  PlanDoings(random);
  program.OpenGame({c.seed, 0.05, std::nullopt}, kRenderAt);
  program.StartStop();
  program.Run(static_cast<std::int32_t>(kHour));
  audit.Finish();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

  EXPECT_EQ(audit.ProgramBreaches(), 0) << audit.Describe();

  // Snoozes last between S/2 and 3S/2 of their level's seconds; the play
  // tick that ends one comes at most one period after its deadline.
  const std::vector<Snooze> snoozes = SnoozesOf(program.fake.toolkit.infoWrites, start);
  const std::int64_t duration = LevelToSeconds(static_cast<std::int16_t>(kSettings.duration)) * 1000;
  int whole = 0;
  for (const Snooze& snooze : snoozes) {
    if (snooze.cut) continue;
    ++whole;
    EXPECT_GT(snooze.span.Length(), duration / 2) << "snooze at " << snooze.span.from;
    EXPECT_LE(snooze.span.Length(), duration * 3 / 2 + 100) << "snooze at " << snooze.span.from;
  }
  EXPECT_GE(whole, 30);
  // Awake spans likewise, from the Frequency level, and a snooze falling due
  // during a turn begins once the turn is over.
  const std::int64_t frequency = LevelToSeconds(static_cast<std::int16_t>(kSettings.frequency)) * 1000;
  const std::vector<Span> awake = AwakeBetween(snoozes, doings.stops);
  EXPECT_GE(awake.size(), 20u);
  for (const Span& span : awake) {
    EXPECT_GE(span.Length(), frequency / 2) << "awake from " << span.from;
    EXPECT_LE(span.Length(), frequency * 3 / 2 + LongestTurnMs(kSettings.speed) + 200) << "awake from " << span.from;
  }

  // No click while snoozing or stopped.
  const std::vector<std::int64_t> clicks = ClickTimes(program.fake.pointer.events, start);
  std::vector<Span> snoozeSpans;
  for (const Snooze& snooze : snoozes) snoozeSpans.push_back(snooze.span);
  EXPECT_EQ(CountWithin(clicks, snoozeSpans), 0);
  EXPECT_EQ(CountWithin(clicks, doings.stops), 0);
  EXPECT_EQ(doings.stops.size(), static_cast<std::size_t>(kSlots));
  // No turn copies the screen while a corner is covered, so no click is aimed
  // at a covered game. A cover that comes during a turn's waits, after its
  // copy, may still meet one of its clicks: those are counted, not excused
  // (see ClickSafety).
  std::vector<Span> covered;
  for (const Span& cover : doings.covers) covered.push_back({cover.from, cover.to - 1});
  std::vector<std::int64_t> copies;
  Timeline copyTime(start);
  for (const std::int32_t tick : audit.TurnTicks()) copies.push_back(copyTime.At(tick));
  EXPECT_EQ(CountWithin(copies, covered), 0);
  EXPECT_EQ(CountWithin(clicks, covered), audit.Count(Breach::CornerCoveredAtClick));

  // Every move the program made a matching swap (or a colour bomb), nothing
  // clicked in vain. A stop between the two clicks of a swap leaves a cell
  // selected, which the game may pair with the next turn's first click: the
  // audit counts such moves apart.
  const practice::Counters games = program.GameTotals();
  const AuditFigures& f = audit.Figures();
  EXPECT_EQ(games.wastedSwaps, f.leftoverWasted);
  EXPECT_EQ(games.strayClicks, f.leftoverStrays);
  EXPECT_EQ(games.matchingSwaps + games.bombMoves + games.wastedSwaps, games.moves);
  EXPECT_GT(games.moves, 1000);
  std::printf(
      "%s: %zu snoozes (%d whole), %zu clicks (%d after a cover came mid-turn), %d moves (%lld of a "
      "leftover selection), %d dialogues, %lld turns in %.1f s\n",
      c.name, snoozes.size(), whole, clicks.size(), CountWithin(clicks, covered), games.moves,
      static_cast<long long>(f.leftoverMoves), games.dialoguesDismissed, static_cast<long long>(f.turns), seconds);
}

// Each case is a CTest test of its own, chosen by its name here
// (tests/simulation/CMakeLists.txt).
INSTANTIATE_TEST_SUITE_P(ClockStarts, SimulatedHour,
                         testing::Values(ClockCase{"AfterBoot", 90000, 21},
                                         ClockCase{"Across2To31", 0x80000000u - 10000, 22},
                                         ClockCase{"Across2To32", 0xFFFFFFFFu - 9999, 23}),
                         [](const testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gw::sim
