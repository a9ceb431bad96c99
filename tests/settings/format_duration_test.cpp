/*
 * Checks FormatDuration against whole-second cases at each digit and unit boundary: under an hour
 * it gives minutes and two-digit seconds, from 3600 on hours with two-digit minutes and seconds,
 * and hours run past 24 rather than wrapping.
 */
#include "settings/format_duration.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

struct DurationCase {
  std::int32_t seconds;
  const char* text;
};

class FormatDurationTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(FormatDurationTest, GivesClockText) { EXPECT_EQ(FormatDuration(GetParam().seconds), GetParam().text); }

// The last case shows that a negative count is given as 0:00.
INSTANTIATE_TEST_SUITE_P(Boundaries, FormatDurationTest,
                         ::testing::Values(DurationCase{0, "0:00"}, DurationCase{7, "0:07"}, DurationCase{9, "0:09"},
                                           DurationCase{10, "0:10"}, DurationCase{59, "0:59"}, DurationCase{60, "1:00"},
                                           DurationCase{61, "1:01"}, DurationCase{600, "10:00"},
                                           DurationCase{3599, "59:59"}, DurationCase{3600, "1:00:00"},
                                           DurationCase{3601, "1:00:01"}, DurationCase{3660, "1:01:00"},
                                           DurationCase{36000, "10:00:00"}, DurationCase{86399, "23:59:59"},
                                           DurationCase{86400, "24:00:00"}, DurationCase{-1, "0:00"}));

}  // namespace
}  // namespace gw
