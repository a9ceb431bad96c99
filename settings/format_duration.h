#pragma once
// Seconds as the short clock text used for the play time, the snooze
// countdown and the snooze settings.
#include <cstdint>
#include <string>

namespace gw {

// m:ss below one hour (minutes without a leading zero), h:mm:ss from one
// hour on. A negative count shows as 0:00.
std::string FormatDuration(std::int32_t seconds);

}  // namespace gw
