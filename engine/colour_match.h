#pragma once
#include <cstdint>
#include <cstdlib>

#include "platform/geometry.h"

namespace gw {

// True when each of the three 8-bit channels differs by strictly less than
// `tolerance`. Bits 24-31 are ignored, so the invalid pixel -1 reads as white.
constexpr bool ColoursMatch(Colour sample, Colour reference, std::int16_t tolerance) {
  auto near = [tolerance](int a, int b) { return (a > b ? a - b : b - a) < tolerance; };
  return near(RedOf(sample), RedOf(reference)) && near(GreenOf(sample), GreenOf(reference)) &&
         near(BlueOf(sample), BlueOf(reference));
}

}  // namespace gw
