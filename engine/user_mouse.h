#pragma once
// The user's own use of the mouse. The program takes the pointer only for
// the instant of a click; while the user holds a button or moves the
// pointer, a click would land in the game under the user's hand, so play
// holds back until the mouse has been still and released for a while.
//
// The user's hand shows in the device's reports and in the pointer's
// position. Neither tells the program's own moves apart by itself: a system
// may report the position late, or the program's moves as the device's, so
// for a while after the program places the pointer, that place is its own.
#include <array>
#include <cstdint>
#include <optional>

#include "platform/platform.h"

namespace gw {

// How long the pointer must have stood still before the program clicks.
inline constexpr std::int32_t kMouseStillMs = 1000;
// How long a place where the program put the pointer may still be reported
// as the pointer's, late, without being the user's move. Under Wine the
// game's process reports the program's moves again once it reads them, which
// a busy machine can put off for more than a second.
inline constexpr std::int32_t kOwnPlaceMs = 3000;
// A mouse has at most this many buttons to hold at once.
inline constexpr int kDeviceButtons = 5;

class UserMouse {
 public:
  // Takes the device's reports and reads the pointer: a move to a place
  // that is not the program's own, or a button of the device, is the user's
  // use of the mouse, now. A button the device pressed is held until the
  // device releases it: the system's own state of the button ends with the
  // program's release of its click, even under the user's finger. A pointer
  // that cannot be read tells nothing.
  void Look(PointerInput& pointer, std::int32_t now);
  // The program put the pointer at `position` itself.
  void PlacedByProgram(Point position, std::int32_t now);
  // Where the user left the pointer, read at `read`: the place the program
  // gave back last while `read` is one of its own places, reported late.
  Point UsersPlace(Point read, std::int32_t now) const;
  // A button is held (ButtonHeld), or the user used the mouse less than
  // kMouseStillMs ago (as of the last look).
  bool InUse(PointerInput& pointer, std::int32_t now) const;
  // A new run of play: what the user did before it is past.
  void Forget();

 private:
  // A button is held, by the device's reports (as of the last look) or the
  // system's state.
  bool ButtonHeld(PointerInput& pointer) const;
  struct Place {
    Point at;
    std::int32_t tick;
  };
  bool OwnPlace(Point p, std::int32_t now) const;
  void Remember(Point p, std::int32_t now);
  void UsedAt(std::int32_t now) { lastUse_ = now; }

  std::optional<Point> lastSeen_;
  // The program's last places and where the pointer was before each: a
  // click's point and the place it gave back, for each click of a swap and
  // the start signal.
  std::array<std::optional<Place>, 8> placed_{};
  std::size_t nextPlace_ = 0;
  std::optional<std::int32_t> lastUse_;
  int buttonsHeld_ = 0;  // by the device's reports
};

}  // namespace gw
