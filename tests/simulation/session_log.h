#pragma once
// Reading a simulated run from its log: the status label's texts and the
// pointer's clicks, each with its tick, put on one time line of milliseconds
// since the run began (the tick counter unwrapped), beside the spans of the
// test's own doings (stops, covers).
#include <cstdint>
#include <vector>

#include "platform/fake/fake_input.h"
#include "platform/fake/fake_toolkit.h"

namespace gw::sim {

// The longest turn at this speed: the pre-click pause, two clicks with their
// settle waits and the pause between them, all at the largest turn delay.
constexpr std::int64_t LongestTurnMs(int speed) {
  const std::int64_t v = (100 - speed) * 20;
  const std::int64_t d = v / 2 + v - 1;
  return d / 2 + (d + 100) + (d + 50) + (d + 1000);
}

// Milliseconds since `start` for tick readings taken in order, each less
// than 2^32 ms after the one before.
class Timeline {
 public:
  explicit Timeline(std::int32_t start) : last_(static_cast<std::uint32_t>(start)) {}
  std::int64_t At(std::int32_t tick);

 private:
  std::uint32_t last_;
  std::int64_t elapsed_ = 0;
};

// From `from` to `to`, both included.
struct Span {
  std::int64_t from = 0;
  std::int64_t to = 0;
  std::int64_t Length() const { return to - from; }
  bool Holds(std::int64_t t) const { return t >= from && t <= to; }
};

struct Snooze {
  Span span;         // from "Snoozy" to the empty text that ends it
  bool cut = false;  // play was stopped during it
};

// The snoozes the label showed, in order; one still under way at the end of
// the log is cut.
std::vector<Snooze> SnoozesOf(const std::vector<fake::FakeToolkit::LabelWrite>& writes, std::int32_t start);

// When the left button came up, in order.
std::vector<std::int64_t> ClickTimes(const std::vector<fake::PointerEvent>& events, std::int32_t start);

// How many of `times` fall in any of `spans`.
int CountWithin(const std::vector<std::int64_t>& times, const std::vector<Span>& spans);

// The awake spans between snoozes: from the end of a snooze to the start of
// the next, both whole, with no stop between them.
std::vector<Span> AwakeBetween(const std::vector<Snooze>& snoozes, const std::vector<Span>& stops);

}  // namespace gw::sim
