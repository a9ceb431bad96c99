#pragma once
#include <cstdint>

#include "platform/platform.h"

namespace gw::fake {

// A tick counter that moves only when the program waits (the fake toolkit's
// pump advances it), so a test of a three-second wait is exact and instant.
class FakeClock final : public Clock {
 public:
  std::int32_t Now() override { return static_cast<std::int32_t>(ticks_); }
  std::int32_t SecondsSinceMidnight() override { return secondsSinceMidnight; }

  void Set(std::uint32_t ticks) { ticks_ = ticks; }
  void Advance(std::int32_t ms) { ticks_ += static_cast<std::uint32_t>(ms); }

  std::int32_t secondsSinceMidnight = 0;

 private:
  std::uint32_t ticks_ = 1000;
};

}  // namespace gw::fake
