/*
 * Each call advances the state by a fixed step and mixes it into a 64-bit output. Below takes the
 * output's remainder by count, and Chance turns it into a fraction.
 */
#include "practice_game/game_random.h"

namespace gw::practice {

std::uint64_t GameRandom::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

int GameRandom::Below(int count) { return static_cast<int>(Next() % static_cast<std::uint64_t>(count)); }

bool GameRandom::Chance(double chance) {
  // 53 random bits give a double in [0, 1).
  return static_cast<double>(Next() >> 11) * 0x1.0p-53 < chance;
}

}  // namespace gw::practice
