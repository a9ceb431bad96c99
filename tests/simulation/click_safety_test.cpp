// Randomised long runs on a desktop that keeps changing under the program:
// every click lands inside the part of the render area that the turn copied
// from the screen, on the button or cell that copy showed, never while
// stopped or snoozing or with a corner covered at the copy, never while the
// user holds a mouse button nor within a second of the user's move or
// button (a swap's second click as well as its first), and never more than
// two in one turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/game_area.h"
#include "engine/user_mouse.h"
#include "tests/simulation/click_audit.h"
#include "tests/simulation/random_user.h"
#include "tests/support/program.h"

namespace gw::sim {
namespace {

struct ChaosCase {
  std::uint64_t seed;
  int speed;
  std::uint32_t clockStart;
};

constexpr std::int32_t kRunMs = 30 * 60 * 1000;
// Snoozes every few seconds, so that many begin and end in every run.
constexpr int kFrequency = 6;
constexpr int kDuration = 2;

constexpr ChaosCase kCases[] = {
    {101, 95, 5000},
    {102, 100, 0x7FFFF000u},
    {103, 80, 0xFFFFF000u},
    {104, 90, 123456789},
};

struct ChaosRun {
  AuditFigures figures;
  int programBreaches;
  int clickTimeBreaches;
  int leftovers;
  int whileButtonHeld;
  int firstSoonAfterMouseUse;
  int secondSoonAfterMouseUse;
  int mouseMoves;
  int buttonHolds;
  std::string breaches;
};

// The system reports each of the program's pointer moves 0 to 100 ms late,
// as Wine under X11 does, or a remote desktop.
void ReportLate(test::Program& program, std::uint64_t seed) {
  program.fake.pointer.reportLag = [random = std::mt19937_64(seed)]() mutable {
    return std::uniform_int_distribution<std::int32_t>(0, 100)(random);
  };
}

ChaosRun RunChaos(const ChaosCase& c) {
  test::Program program{test::RealRun({c.speed, kFrequency, kDuration}, c.clockStart, c.seed)};
  ReportLate(program, c.seed);
  ClickAudit audit(program);
  RandomUser user(program, c.seed);
  user.afterEachDoing = [&audit] { audit.OnDesktopChanged(); };
  user.onStarted = [&audit] { audit.OnStarted(); };
  user.Begin();
  program.StartStop();
  program.Run(kRunMs);
  audit.Finish();
  return {audit.Figures(),
          audit.ProgramBreaches(),
          audit.ClickTimeBreaches(),
          audit.Count(Breach::LeftoverSelection),
          audit.Count(Breach::ClickWhileButtonHeld),
          audit.Count(Breach::FirstClickSoonAfterMouseUse),
          audit.Count(Breach::SecondClickSoonAfterMouseUse),
          user.Count(Doing::MoveMouse),
          user.Count(Doing::HoldButton),
          audit.Describe()};
}

// The runs are long: both tests read the same ones, made once.
const std::vector<ChaosRun>& RunAll() {
  static const std::vector<ChaosRun> runs = [] {
    std::vector<ChaosRun> made;
    for (const ChaosCase& c : kCases) made.push_back(RunChaos(c));
    return made;
  }();
  return runs;
}

TEST(ClickSafety, EveryClickKeepsToItsTurnsCopyWhateverTheDesktopDoes) {
  AuditFigures total;
  const std::vector<ChaosRun>& runs = RunAll();
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const ChaosRun& run = runs[i];
    SCOPED_TRACE("seed " + std::to_string(kCases[i].seed));
    EXPECT_EQ(run.programBreaches, 0) << run.breaches;
    EXPECT_GT(run.figures.clicks, 200);
    total.turns += run.figures.turns;
    total.clicks += run.figures.clicks;
    total.firstClicks += run.figures.firstClicks;
    total.secondClicks += run.figures.secondClicks;
    total.swapsMade += run.figures.swapsMade;
    total.dialoguesDismissed += run.figures.dialoguesDismissed;
    std::printf(
        "seed %llu: %lld turns, %lld clicks (%lld first, %lld second), %lld swaps, %d made after the game moved "
        "or was covered, %d taken with a leftover selection; the user moved the mouse %d times and held a button %d "
        "times; clicks while a button was held: %d, within %d ms of the user's move or button: %d first, "
        "%d second\n",
        static_cast<unsigned long long>(kCases[i].seed), static_cast<long long>(run.figures.turns),
        static_cast<long long>(run.figures.clicks), static_cast<long long>(run.figures.firstClicks),
        static_cast<long long>(run.figures.secondClicks), static_cast<long long>(run.figures.swapsMade),
        run.clickTimeBreaches, run.leftovers, run.mouseMoves, run.buttonHolds, run.whileButtonHeld, kMouseStillMs,
        run.firstSoonAfterMouseUse, run.secondSoonAfterMouseUse);
  }
  std::printf(
      "%lld turns simulated, %lld clicks checked: %lld first, %lld second (%lld swaps, %lld dialogues "
      "dismissed)\n",
      static_cast<long long>(total.turns), static_cast<long long>(total.clicks),
      static_cast<long long>(total.firstClicks), static_cast<long long>(total.secondClicks),
      static_cast<long long>(total.swapsMade), static_cast<long long>(total.dialoguesDismissed));
}

// A turn aims its clicks by its copy but makes them only after its waits,
// during which the user may move, resize, minimise, close or cover the game.
// Right before each click the turn looks again: the game must still stand
// where its tick found it, with its corners and the click point in view.
TEST(ClickSafety, NoClickOnceTheGameMovedOrWasCoveredAfterTheCopy) {
  const std::vector<ChaosRun>& runs = RunAll();
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].clickTimeBreaches, 0) << "seed " << kCases[i].seed << "\n" << runs[i].breaches;
  }
}

// The user's own mouse: no click while a button is held down, nor within a
// second of the user moving the pointer or using a button, wherever the hand
// was: a swap's second click as well as its first.
TEST(ClickSafety, NoClickUnderTheUsersHand) {
  const std::vector<ChaosRun>& runs = RunAll();
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE("seed " + std::to_string(kCases[i].seed));
    EXPECT_GT(runs[i].mouseMoves, 20);
    EXPECT_GT(runs[i].buttonHolds, 10);
    EXPECT_GT(runs[i].figures.secondClicks, 100);
    EXPECT_EQ(runs[i].whileButtonHeld, 0) << runs[i].breaches;
    EXPECT_EQ(runs[i].firstSoonAfterMouseUse, 0) << runs[i].breaches;
    EXPECT_EQ(runs[i].secondSoonAfterMouseUse, 0) << runs[i].breaches;
    // A swap held back after its first click never pairs with a later click.
    EXPECT_EQ(runs[i].leftovers, 0) << runs[i].breaches;
  }
}

// Nobody at the mouse, at the user's defaults (Speed 95, dialogues on), on
// a system that reports the program's own pointer moves late: play never
// holds back for the mouse, and every swap gets both its clicks.
TEST(ClickSafety, AnUntouchedMouseNeverHoldsPlay) {
  for (const std::uint64_t seed : {201u, 202u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    test::Program program{test::RealRun({95, 0, 0}, 5000, seed)};
    ReportLate(program, seed);
    ClickAudit audit(program);
    program.OpenGame({seed, 0.2, std::nullopt}, {300, 200}, kGameArea);
    program.StartStop();
    program.Run(kRunMs / 2);
    audit.Finish();
    const auto& writes = program.fake.toolkit.infoWrites;
    EXPECT_EQ(std::count_if(writes.begin(), writes.end(), [](const auto& w) { return w.text == "Mouse in use"; }), 0);
    EXPECT_EQ(audit.Count(Breach::SwapLeftHalfDone), 0);
    EXPECT_EQ(audit.Count(Breach::LeftoverSelection), 0);
    EXPECT_EQ(audit.ProgramBreaches(), 0) << audit.Describe();
    const practice::Counters totals = program.GameTotals();
    EXPECT_GT(totals.moves, 300);
    EXPECT_EQ(totals.wastedSwaps, 0);
    EXPECT_EQ(totals.strayClicks, 0);
  }
}

}  // namespace
}  // namespace gw::sim
