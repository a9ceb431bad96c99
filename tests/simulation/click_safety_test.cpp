// Randomised long runs on a desktop that keeps changing under the program:
// every click lands inside the render area of the turn's screen copy, on the
// button or cell that copy showed, never while stopped or snoozing or with a
// corner covered at the copy, and never more than two in one turn.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/simulation/click_audit.h"
#include "tests/simulation/random_user.h"
#include "tests/simulation/simulated_program.h"

namespace gw::sim {
namespace {

struct ChaosCase {
  std::uint64_t seed;
  int speed;
  std::uint32_t clockStart;
};

constexpr std::int32_t kRunMs = 15 * 60 * 1000;
// Snoozes of a few seconds, so that many begin and end in every run.
constexpr int kFrequency = 6;
constexpr int kDuration = 2;

constexpr ChaosCase kCases[] = {
    {101, 95, 5000}, {102, 100, 0x7FFFF000u}, {103, 80, 0xFFFFF000u}, {104, 90, 123456789},
};

TEST(ClickSafety, EveryClickKeepsToItsTurnsCopyWhateverTheDesktopDoes) {
  AuditFigures total;
  int desktopBreaches = 0;
  for (const ChaosCase& c : kCases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    SimulatedProgram program({c.speed, kFrequency, kDuration}, c.clockStart, c.seed);
    ClickAudit audit(program);
    RandomUser user(program, c.seed);
    user.Begin();
    program.StartStop();
    program.Run(kRunMs);
    audit.Finish();

    EXPECT_EQ(audit.ProgramBreaches(), 0) << audit.Describe();
    EXPECT_GT(audit.Figures().clicks, 100);
    desktopBreaches += audit.DesktopBreaches();
    const AuditFigures& f = audit.Figures();
    total.turns += f.turns;
    total.clicks += f.clicks;
    total.swapsMade += f.swapsMade;
    total.dialoguesDismissed += f.dialoguesDismissed;
    std::printf("seed %llu: %lld turns, %lld clicks, %d breaches after the copy\n%s",
                static_cast<unsigned long long>(c.seed), static_cast<long long>(f.turns),
                static_cast<long long>(f.clicks), audit.DesktopBreaches(), audit.Describe().c_str());
  }
  std::printf("%lld turns simulated, %lld clicks checked (%lld swaps, %lld dialogues)\n",
              static_cast<long long>(total.turns), static_cast<long long>(total.clicks),
              static_cast<long long>(total.swapsMade), static_cast<long long>(total.dialoguesDismissed));
  (void)desktopBreaches;
}

}  // namespace
}  // namespace gw::sim
