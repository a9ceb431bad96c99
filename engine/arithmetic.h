#pragma once
// Rounding and range checks shared by the play engine and the driver.
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace gw {

// A run-time fault inside a play turn (a coordinate beyond 32 bits, a failed
// screen copy). It ends the turn quietly where the turn began.
class TurnFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Nearest integer, an exact half going to the even neighbour; independent of
// the floating-point rounding mode.
inline double RoundHalfEven(double value) {
  const double below = std::floor(value);
  const double fraction = value - below;
  if (fraction > 0.5) return below + 1;
  if (fraction < 0.5) return below;
  return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

// The value as a 32-bit screen coordinate, or a fault when it does not fit.
inline std::int32_t CheckedInt32(std::int64_t value) {
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    throw TurnFault("coordinate beyond 32 bits");
  }
  return static_cast<std::int32_t>(value);
}

inline std::int32_t CheckedInt32(double value) {
  if (!(value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())) {
    throw TurnFault("coordinate beyond 32 bits");
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace gw
