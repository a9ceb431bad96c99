#pragma once
// Arithmetic on the system's millisecond tick counter (Clock::Now), shared by
// the engine, the driver and the fake desktop.
#include <cstdint>

namespace gw {

// Tick arithmetic wraps like the counter itself: a deadline is compared by
// its signed distance, so waits end on time across both counter boundaries.
constexpr std::int32_t TickAfter(std::int32_t tick, std::int32_t ms) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(tick) + static_cast<std::uint32_t>(ms));
}
constexpr std::int32_t TicksUntil(std::int32_t deadline, std::int32_t now) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(deadline) - static_cast<std::uint32_t>(now));
}

}  // namespace gw
