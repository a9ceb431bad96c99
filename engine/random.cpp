/*
 * A permuted congruential generator: each step advances the 64-bit state and permutes the old
 * state into 32 bits, which Next scales through ToUnit.
 */
#include "engine/random.h"

namespace gw {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

void UniformRandom::Seed(std::uint64_t seed) {
  state_ = 0;
  NextBits();
  state_ += seed;
  NextBits();
}

std::uint32_t UniformRandom::NextBits() {
  const std::uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
  const auto rotation = static_cast<std::uint32_t>(old >> 59U);
  // The & 31 turns a zero rotation's shift of 32, which would be undefined, into 0.
  return (xorShifted >> rotation) | (xorShifted << ((32U - rotation) & 31U));
}

float UniformRandom::Next() { return ToUnit(NextBits()); }

}  // namespace gw
