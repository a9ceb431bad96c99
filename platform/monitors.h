#pragma once
// Where on the desktop's monitors an area or a point lies.
#include <algorithm>
#include <optional>
#include <span>

#include "platform/platform.h"

namespace gw {

constexpr bool RectHolds(const Rect& outer, const Rect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The monitor that holds all of `area`; nothing when the area straddles two
// monitors or lies partly where no monitor is.
inline std::optional<Monitor> MonitorHolding(std::span<const Monitor> monitors, const Rect& area) {
  const auto it = std::find_if(monitors.begin(), monitors.end(),
                               [&](const Monitor& m) { return !area.Empty() && RectHolds(m.area, area); });
  if (it == monitors.end()) return std::nullopt;
  return *it;
}

inline bool OnAMonitor(std::span<const Monitor> monitors, Point p) {
  return std::any_of(monitors.begin(), monitors.end(), [&](const Monitor& m) { return m.area.Contains(p); });
}

// The rectangle around every monitor: what one copy of the whole desktop
// covers (areas between monitors of different sizes included).
inline Rect VirtualScreen(std::span<const Monitor> monitors) {
  if (monitors.empty()) return {};
  Rect around = monitors.front().area;
  for (const Monitor& m : monitors) {
    around = {std::min(around.left, m.area.left), std::min(around.top, m.area.top),
              std::max(around.right, m.area.right), std::max(around.bottom, m.area.bottom)};
  }
  return around;
}

}  // namespace gw
