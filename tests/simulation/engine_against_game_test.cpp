// A few hundred turns of the program against the practice game: every swap
// it makes is a matching swap, every dialogue goes with one click, and no
// click lands on nothing.
#include <gtest/gtest.h>

#include "tests/simulation/click_audit.h"
#include "tests/support/program.h"

namespace gw::sim {
namespace {

struct EngineCase {
  std::uint64_t seed;
  Point renderAt;     // where the browser shows the page: both parities of the origin
  double screenRate;  // how often the game puts up a screen after a move
};

class EngineAgainstGame : public testing::TestWithParam<EngineCase> {};

TEST_P(EngineAgainstGame, EverySwapMatchesAndEveryDialogueGoesWithOneClick) {
  constexpr int kTurns = 300;
  const EngineCase& c = GetParam();
  test::Program program{test::RealRun({95, 0, 0}, 5000, c.seed)};
  ClickAudit audit(program);
  program.OpenGame({c.seed, c.screenRate, std::nullopt}, c.renderAt);
  program.StartStop();
  while (audit.Figures().turns < kTurns) program.Run(10000);
  audit.Finish();

  EXPECT_EQ(audit.ProgramBreaches(), 0) << audit.Describe();
  EXPECT_EQ(audit.ClickTimeBreaches() + audit.Count(Breach::LeftoverSelection), 0) << audit.Describe();
  const practice::Counters games = program.GameTotals();
  EXPECT_EQ(games.wastedSwaps, 0);
  EXPECT_EQ(games.strayClicks, 0);
  EXPECT_EQ(games.matchingSwaps + games.bombMoves, games.moves);
  EXPECT_EQ(games.moves, audit.Figures().swapsMade);
  EXPECT_EQ(games.dialoguesDismissed, audit.Figures().buttonClicks);
  // The run met both kinds of screen, or it showed nothing.
  EXPECT_GT(games.moves, kTurns / 2);
  EXPECT_GT(games.dialoguesDismissed, 5);
  std::printf("seed %llu: %lld turns, %d moves, %d bomb moves, %d dialogues dismissed\n",
              static_cast<unsigned long long>(c.seed), static_cast<long long>(audit.Figures().turns), games.moves,
              games.bombMoves, games.dialoguesDismissed);
}

INSTANTIATE_TEST_SUITE_P(Origins, EngineAgainstGame,
                         testing::Values(EngineCase{11, {40, 120}, 0.05}, EngineCase{12, {601, 243}, 0.15}));

}  // namespace
}  // namespace gw::sim
