/*
 * Unit tests for the engine's small numeric pieces: colour matching with a per-channel tolerance,
 * round-half-to-even, the turn delay drawn from a speed and a unit random number, the pre-click
 * pause, and the seeded uniform generator. Each table is checked entry by entry, with a trace
 * naming the failing entry.
 */
#include <gtest/gtest.h>

#include "engine/arithmetic.h"
#include "engine/colour_match.h"
#include "engine/random.h"
#include "engine/turn.h"

namespace gw {
namespace {

struct MatchCase {
  Colour sample;
  Colour reference;
  std::int16_t tolerance;
  // The expected result, checked in both argument orders.
  bool matches;
};

// The tolerance is an exclusive bound: a channel difference d matches only when d < tolerance. The
// table brackets that bound on each channel and at both extremes.
TEST(ColoursMatch, ToleranceIsStrictPerChannel) {
  const MatchCase cases[] = {
      {Rgb(52, 145, 216), Rgb(46, 145, 216), 7, true},   // red differs by 6
      {Rgb(53, 145, 216), Rgb(46, 145, 216), 7, false},  // red differs by 7
      {Rgb(46, 151, 216), Rgb(46, 145, 216), 7, true},   // green by 6
      {Rgb(46, 145, 223), Rgb(46, 145, 216), 7, false},  // blue by 7
      {Rgb(0, 0, 0), Rgb(0, 0, 0), 0, false},            // tolerance 0 never matches
      {Rgb(0, 0, 0), Rgb(0, 0, 0), -3, false},
      {Rgb(0, 0, 0), Rgb(255, 255, 255), 256, true},  // above 255 always matches
      {Rgb(0, 0, 0), Rgb(255, 255, 255), 255, false},
      {kInvalidPixel, Rgb(255, 255, 255), 1, true},  // -1 reads as white
      {kInvalidPixel, Rgb(255, 255, 254), 5, true},
      {kInvalidPixel, Rgb(22, 67, 245), 5, false},
      {static_cast<Colour>(0x7F000000) | Rgb(1, 2, 3), Rgb(1, 2, 3), 1, true},  // high byte ignored
      {static_cast<Colour>(0x80000000u) | Rgb(9, 9, 9), Rgb(9, 9, 9), 1, true},
  };
  for (const MatchCase& c : cases) {
    // std::hex applies to the two colours, and std::dec comes back so the tolerance prints in
    // decimal.
    SCOPED_TRACE(testing::Message() << std::hex << c.sample << " vs " << c.reference << std::dec << " tol "
                                    << c.tolerance);
    EXPECT_EQ(ColoursMatch(c.sample, c.reference, c.tolerance), c.matches);
    EXPECT_EQ(ColoursMatch(c.reference, c.sample, c.tolerance), c.matches);  // symmetric
  }
}

// Exact halves go to the even neighbour, so 417.5 gives 418 and 418.5 also gives 418. Values just
// off a half round to the nearest integer: 2.4999 gives 2 and 2.5001 gives 3.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  const std::pair<double, double> cases[] = {
      {500.5, 500}, {501.5, 502}, {0.5, 0},     {1.5, 2},     {-0.5, 0},      {-1.5, -2},
      {2.4999, 2},  {2.5001, 3},  {417.5, 418}, {418.5, 418}, {-202.5, -202}, {7.0, 7},
  };
  for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

// The rows fix the ends of each speed's range. At Speed 95 the delay runs from 50 to 149 as r goes
// from 0 toward 1; at Speed 0 it runs from 1000 to 2999; at Speed 100 it stays 0 even for r near
// 1.
TEST(TurnDelay, DrawnFromSpeed) {
  struct Case {
    int speed;
    float r;
    std::int32_t delay;
  };
  const Case cases[] = {
      {100, 0.999f, 0}, {95, 0.0f, 50}, {95, 0.5f, 100}, {95, 0.9999f, 149}, {0, 0.0f, 1000}, {0, 0.99999994f, 2999},
  };
  for (const Case& c : cases) EXPECT_EQ(TurnDelay(c.speed, c.r), c.delay) << c.speed << " " << c.r;
}

// Half the delay, with halves rounded to even: 1001 gives 500.5, then 500; 1003 gives 501.5, then
// 502; 3 gives 1.5, then 2; 1 gives 0.5, then 0.
TEST(PreClickPause, HalfTheDelayRoundedToEven) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {{1001, 500}, {1003, 502}, {0, 0},
                                                         {1, 0},      {3, 2},      {2998, 1499}};
  for (const auto& [delay, pause] : cases) EXPECT_EQ(PreClickPause(delay), pause) << delay;
}

TEST(UniformRandom, NeverReachesOne) {
  EXPECT_LT(UniformRandom::ToUnit(0xFFFFFFFFu), 1.0f);
  EXPECT_EQ(UniformRandom::ToUnit(0), 0.0f);
  UniformRandom random(12345);
  float lowest = 1, highest = 0;
  // ASSERT stops at the first draw outside [0, 1) rather than reporting all 200000.
  for (int i = 0; i < 200000; ++i) {
    const float r = random.Next();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    lowest = std::min(lowest, r);
    highest = std::max(highest, r);
  }
  EXPECT_LT(lowest, 0.001f);  // spread over the whole interval
  EXPECT_GT(highest, 0.999f);
}

// Seed 78 only has to differ from seed 77 on at least one of the 100 draws.
TEST(UniformRandom, SameSeedSameSequence) {
  UniformRandom a(77), b(77), c(78);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const float x = a.Next();
    EXPECT_EQ(x, b.Next());
    differs = differs || x != c.Next();
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace gw
