#pragma once
// The snooze scale: a Frequency or Duration level (0 to 100) as seconds.
#include <cstdint>
#include <string>

namespace gw {

// floor(sum of 1.0535^i for i = 1..level), summed in single precision; 0 for
// levels below 1. Level 100 (3592) is stretched to 3599, i.e. 59:59.
std::int32_t LevelToSeconds(std::int16_t level);

// FormatDuration of LevelToSeconds, the level narrowed to 16 bits first.
std::string LevelToTimeText(std::int32_t level);

}  // namespace gw
