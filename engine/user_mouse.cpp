#include "engine/user_mouse.h"

#include "platform/ticks.h"

namespace gw {

namespace {

bool MovedRecently(const std::optional<std::int32_t>& lastMove, std::int32_t now) {
  if (!lastMove) return false;
  const std::int32_t elapsed = TicksUntil(now, *lastMove);
  return elapsed >= 0 && elapsed < kMouseStillMs;
}

}  // namespace

void UserMouse::Look(PointerInput& pointer, std::int32_t now) {
  const Point position = pointer.CursorPosition();
  if (lastSeen_ && *lastSeen_ != position) {
    lastUserMove_ = now;
  } else if (!MovedRecently(lastUserMove_, now)) {
    lastUserMove_.reset();  // long past: never mistaken for recent once the counter wraps
  }
  lastSeen_ = position;
}

bool UserMouse::InUse(PointerInput& pointer, std::int32_t now) const {
  return MovedRecently(lastUserMove_, now) || pointer.IsButtonDown();
}

}  // namespace gw
