#pragma once
#include <deque>
#include <initializer_list>
#include <vector>

#include "engine/random.h"

namespace gw::test {

// Gives the numbers a test lines up, then a fixed value; counts every draw.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(float otherwise = 0.5f) : otherwise_(otherwise) {}
  void Queue(std::initializer_list<float> values) { queue_.insert(queue_.end(), values); }
  void Seed(std::uint64_t seed) override { seeds.push_back(seed); }
  float Next() override {
    ++draws;
    if (queue_.empty()) return otherwise_;
    const float value = queue_.front();
    queue_.pop_front();
    return value;
  }
  int draws = 0;
  std::vector<std::uint64_t> seeds;

 private:
  std::deque<float> queue_;
  float otherwise_;
};

}  // namespace gw::test
