#pragma once
#include <cstdint>

namespace gw::practice {

// The game's own seeded generator (SplitMix64): the same seed and the same
// clicks always give the same game.
class GameRandom {
 public:
  explicit GameRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  // Uniform in 0..count-1; count is at least 1.
  int Below(int count);
  // True with probability `chance` (0 never, 1 always).
  bool Chance(double chance);

 private:
  std::uint64_t state_;
};

}  // namespace gw::practice
