#include "engine/user_mouse.h"

#include <algorithm>

#include "platform/ticks.h"

namespace gw {

namespace {

bool Within(const std::optional<std::int32_t>& since, std::int32_t now, std::int32_t ms) {
  if (!since) return false;
  const std::int32_t elapsed = TicksUntil(now, *since);
  return elapsed >= 0 && elapsed < ms;
}

}  // namespace

void UserMouse::Look(PointerInput& pointer, std::int32_t now) {
  for (const DeviceMouseEvent& event : pointer.TakeDeviceEvents()) {
    switch (event.action) {
      case DeviceMouseAction::Move:
        if (!OwnPlace(event.at, now)) UsedAt(now);
        break;
      case DeviceMouseAction::Press:
        buttonsHeld_ = std::min(buttonsHeld_ + 1, kDeviceButtons);
        UsedAt(now);
        break;
      case DeviceMouseAction::Release:
        // With no button down as the system keeps it, none is held: a
        // release that went unheard is made good by the next one.
        buttonsHeld_ = pointer.IsButtonDown() ? std::max(buttonsHeld_ - 1, 0) : 0;
        UsedAt(now);
        break;
      case DeviceMouseAction::WatchRestarted:
        // Holds stand: a watcher counted as dropped may only have missed the
        // program's own click, as Wine's does while the user holds a button.
        break;
    }
  }
  if (const std::optional<Point> position = pointer.CursorPosition(); position && !OwnPlace(*position, now)) {
    if (lastSeen_) UsedAt(now);
    lastSeen_ = position;
  }
  // Long past: never mistaken for recent once the counter wraps.
  if (!Within(lastUse_, now, kMouseStillMs)) lastUse_.reset();
}

void UserMouse::PlacedByProgram(Point position, std::int32_t now) {
  // A late report may still show where the pointer was before, too.
  if (lastSeen_) Remember(*lastSeen_, now);
  Remember(position, now);
  lastSeen_ = position;
}

Point UserMouse::UsersPlace(Point read, std::int32_t now) const {
  return lastSeen_ && OwnPlace(read, now) ? *lastSeen_ : read;
}

void UserMouse::Remember(Point p, std::int32_t now) {
  for (std::optional<Place>& place : placed_) {
    if (place && place->at == p) {
      place->tick = now;
      return;
    }
  }
  placed_[nextPlace_] = Place{p, now};
  nextPlace_ = (nextPlace_ + 1) % placed_.size();
}

bool UserMouse::InUse(PointerInput& pointer, std::int32_t now) const {
  return Within(lastUse_, now, kMouseStillMs) || ButtonHeld(pointer);
}

bool UserMouse::ButtonHeld(PointerInput& pointer) const { return buttonsHeld_ > 0 || pointer.IsButtonDown(); }

void UserMouse::Forget() { *this = UserMouse{}; }

bool UserMouse::OwnPlace(Point p, std::int32_t now) const {
  if (lastSeen_ == p) return true;
  for (const std::optional<Place>& place : placed_) {
    if (place && place->at == p && Within(place->tick, now, kOwnPlaceMs)) return true;
  }
  return false;
}

}  // namespace gw
