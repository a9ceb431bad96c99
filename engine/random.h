#pragma once
#include <cstdint>

namespace gw {

// The program's one source of uniform single-precision numbers in [0, 1).
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void Seed(std::uint64_t seed) = 0;
  virtual float Next() = 0;
};

// A small permuted congruential generator. Each number is 24 random bits
// scaled by 2^-24, which a float holds exactly, so 1.0 can never come out.
class UniformRandom final : public RandomSource {
 public:
  explicit UniformRandom(std::uint64_t seed = 0) { Seed(seed); }
  void Seed(std::uint64_t seed) override;
  float Next() override;

  // 24 of the bits scaled into [0, 1): the largest result is 1 - 2^-24.
  static float ToUnit(std::uint32_t bits) { return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f); }

 private:
  std::uint32_t NextBits();
  std::uint64_t state_ = 0;
};

}  // namespace gw
