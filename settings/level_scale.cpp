/*
 * Maps a snooze level to seconds by summing a geometric series in single precision. The sum
 * saturates at the 32-bit limit, and level 100 is stretched to just under an hour before it is
 * formatted.
 */
#include "settings/level_scale.h"

#include <cmath>
#include <limits>

#include "settings/format_duration.h"

namespace gw {
namespace {

constexpr double kGrowth = 1.0535;
constexpr std::int32_t kLevel100Seconds = 3592;
constexpr std::int32_t kJustBelowAnHour = 3599;

}  // namespace

std::int32_t LevelToSeconds(std::int16_t level) {
  float factor = 1.0f;
  float sum = 0.0f;
  // A level of 0 or below skips the loop and gives 0.
  for (int i = 1; i <= level; ++i) {
    // The product is rounded to float on every step, so the result follows the single-precision
    // accumulation and not a double-precision sum.
    factor = static_cast<float>(factor * kGrowth);
    sum += factor;
  }
  // Levels far beyond 100 would leave the 32-bit range; they saturate.
  if (!(sum < 2147483648.0f)) return std::numeric_limits<std::int32_t>::max();
  const auto seconds = static_cast<std::int32_t>(std::floor(sum));
  // Only the exact value 3592 is replaced; every other level keeps its floor.
  return seconds == kLevel100Seconds ? kJustBelowAnHour : seconds;
}

std::string LevelToTimeText(std::int32_t level) {
  return FormatDuration(LevelToSeconds(static_cast<std::int16_t>(level)));
}

}  // namespace gw
