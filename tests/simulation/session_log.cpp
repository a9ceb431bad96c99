/*
 * Reads a run's log by putting label texts and pointer releases onto one millisecond time line
 * through `Timeline`. It then derives snooze spans, the awake spans between whole snoozes, and
 * counts of times that fall inside spans.
 */
#include "tests/simulation/session_log.h"

#include <algorithm>
#include <string_view>

namespace gw::sim {

namespace {

// The countdown of a snooze under way: m:ss or h:mm:ss.
bool IsCountdown(std::string_view text) {
  // Any non-empty text made only of digits and colons, with at least one colon (such as "4:07"),
  // counts as a countdown and leaves a snooze under way.
  return !text.empty() && text.find(':') != std::string_view::npos &&
         std::all_of(text.begin(), text.end(), [](char c) { return c == ':' || (c >= '0' && c <= '9'); });
}

}  // namespace

std::int64_t Timeline::At(std::int32_t tick) {
  const auto now = static_cast<std::uint32_t>(tick);
  // Unsigned subtraction wraps modulo 2^32. For example, from 0xFFFFFFF0 to 0x10 it gives 32 ms,
  // not a negative jump.
  elapsed_ += now - last_;
  last_ = now;
  return elapsed_;
}

std::vector<Snooze> SnoozesOf(const std::vector<fake::FakeToolkit::LabelWrite>& writes, std::int32_t start) {
  Timeline timeline(start);
  std::vector<Snooze> snoozes;
  bool snoozing = false;
  for (const auto& write : writes) {
    const std::int64_t t = timeline.At(write.tick);
    if (write.text == "Snoozy") {
      snoozes.push_back({{t, t}, false});
      snoozing = true;
    } else if (snoozing && !IsCountdown(write.text)) {
      // The empty text ends a snooze; anything else is Stop's "Paused".
      snoozes.back().span.to = t;
      // Any ending text other than the empty one marks the snooze as cut.
      snoozes.back().cut = !write.text.empty();
      snoozing = false;
    }
  }
  if (snoozing) snoozes.back().cut = true;
  return snoozes;
}

std::vector<std::int64_t> ClickTimes(const std::vector<fake::PointerEvent>& events, std::int32_t start) {
  Timeline timeline(start);
  std::vector<std::int64_t> clicks;
  for (const fake::PointerEvent& e : events) {
    const std::int64_t t = timeline.At(e.tick);
    if (e.action == fake::PointerAction::Release) clicks.push_back(t);
  }
  return clicks;
}

int CountWithin(const std::vector<std::int64_t>& times, const std::vector<Span>& spans) {
  return static_cast<int>(std::count_if(times.begin(), times.end(), [&](std::int64_t t) {
    return std::any_of(spans.begin(), spans.end(), [t](const Span& s) { return s.Holds(t); });
  }));
}

std::vector<Span> AwakeBetween(const std::vector<Snooze>& snoozes, const std::vector<Span>& stops) {
  std::vector<Span> awake;
  // Starting at 1 pairs each snooze with the one before it, so fewer than two snoozes give no
  // spans.
  for (std::size_t i = 1; i < snoozes.size(); ++i) {
    const Span between{snoozes[i - 1].span.to, snoozes[i].span.from};
    const bool stopped = std::any_of(stops.begin(), stops.end(), [&](const Span& stop) {
      // The overlap test is inclusive, so a stop touching either end of the gap also excludes it.
      return stop.from <= between.to && stop.to >= between.from;
    });
    if (!snoozes[i - 1].cut && !snoozes[i].cut && !stopped) awake.push_back(between);
  }
  return awake;
}

}  // namespace gw::sim
