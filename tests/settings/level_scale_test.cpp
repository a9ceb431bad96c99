/*
 * Checks that LevelToSeconds maps a 16-bit level to whole seconds along a growing series and that
 * LevelToTimeText gives those seconds as clock text, covering the stretched top level, negative
 * levels, values beyond 16 bits and saturation far out.
 */
#include "settings/level_scale.h"

#include <cmath>

#include <gtest/gtest.h>

namespace gw {
namespace {

struct LevelCase {
  std::int16_t level;
  std::int32_t seconds;
  const char* text;
};

class LevelScaleTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelScaleTest, GivesSecondsAndText) {
  EXPECT_EQ(LevelToSeconds(GetParam().level), GetParam().seconds);
  EXPECT_EQ(LevelToTimeText(GetParam().level), GetParam().text);
}

// Level 27 is the first to reach a full minute, and levels below zero give 0 seconds.
INSTANTIATE_TEST_SUITE_P(Levels, LevelScaleTest,
                         ::testing::Values(LevelCase{0, 0, "0:00"}, LevelCase{1, 1, "0:01"}, LevelCase{5, 5, "0:05"},
                                           LevelCase{6, 7, "0:07"}, LevelCase{10, 13, "0:13"},
                                           LevelCase{20, 36, "0:36"}, LevelCase{27, 60, "1:00"},
                                           LevelCase{30, 74, "1:14"}, LevelCase{40, 138, "2:18"},
                                           LevelCase{50, 246, "4:06"}, LevelCase{60, 429, "7:09"},
                                           LevelCase{70, 736, "12:16"}, LevelCase{99, 3408, "56:48"},
                                           LevelCase{100, 3599, "59:59"}, LevelCase{-1, 0, "0:00"},
                                           LevelCase{-32768, 0, "0:00"}));

// The series summed in double precision, floored: the same whole seconds for
// every level up to 99 (100 is the one stretched to 59:59).
TEST(LevelScale, FloorsTheSeriesAtEveryLevel) {
  // Each level multiplies the factor by 1.0535 and adds it, so level 1 gives floor(1.0535) = 1 and
  // level 2 gives floor(1.0535 + 1.1099) = 2.
  double factor = 1.0;
  double sum = 0.0;
  for (std::int16_t level = 1; level <= 99; ++level) {
    factor *= 1.0535;
    sum += factor;
    EXPECT_EQ(LevelToSeconds(level), static_cast<std::int32_t>(std::floor(sum))) << "level " << level;
  }
}

// Level 101 follows the unstretched series past 3599, so only 100 is pinned to 59:59.
TEST(LevelScale, OnlyLevel100IsStretched) { EXPECT_EQ(LevelToSeconds(101), 3785); }

TEST(LevelScale, TimeTextNarrowsTheLevelTo16Bits) {
  EXPECT_EQ(LevelToTimeText(65536 + 50), "4:06");
  EXPECT_EQ(LevelToTimeText(65535), "0:00");  // -1 in 16 bits
}

TEST(LevelScale, FarLevelsSaturateInsteadOfOverflowing) { EXPECT_EQ(LevelToSeconds(32767), 2147483647); }

}  // namespace
}  // namespace gw
