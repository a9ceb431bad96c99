#pragma once
// The user's own use of the mouse. The program takes the pointer only for
// the instant of a click; while the user holds a button or moves the
// pointer, a click would land in the game under the user's hand, so play
// holds back until the mouse has been still and released for a while.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/platform.h"

namespace gw {

// How long the pointer must have stood still before the program clicks.
inline constexpr std::int32_t kMouseStillMs = 1000;
// The status while play holds back for the user's mouse.
inline constexpr std::string_view kMouseInUseStatus = "Mouse in use";

class UserMouse {
 public:
  // What was seen outlasts a stop: a pointer that moved while play was
  // stopped counts as moved at the first look after Start.
  // Reads the pointer. A position other than the one last seen or placed by
  // the program is the user's move, made now.
  void Look(PointerInput& pointer, std::int32_t now);
  // The program put the pointer at `position` itself.
  void PlacedByProgram(Point position) { lastSeen_ = position; }
  // A button is held, or the user moved the pointer less than
  // kMouseStillMs ago (as of the last look).
  bool InUse(PointerInput& pointer, std::int32_t now) const;

 private:
  std::optional<Point> lastSeen_;
  std::optional<std::int32_t> lastUserMove_;
};

}  // namespace gw
