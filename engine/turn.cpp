/*
 * Turns the turn's drawn delay into the pause before each click, draws click points inside a
 * target rectangle measured from the located game's origin, and guards every click. ClickInGame
 * runs CheckBeforeClick and then ClickAt with no wait between them. CheckBeforeClick updates the
 * shared mouse memory with Look before asking InUse, so device reports and moves since the last
 * tick count. A failed check throws TurnFault, and nothing is clicked.
 */
#include "engine/turn.h"

#include <cmath>

#include "engine/arithmetic.h"
#include "engine/game_view.h"
#include "engine/waits.h"
#include "platform/monitors.h"
#include "platform/status_texts.h"

namespace gw {

// Example: a delay of 5 gives 2.5, which rounds half to even to 2, while 7 gives 3.5, which rounds
// to 4.
std::int32_t PreClickPause(std::int32_t delay) { return static_cast<std::int32_t>(RoundHalfEven(delay / 2.0)); }

Point ClickPointIn(const Turn& turn, const ClickTarget& target) {
  const double r1 = turn.random.Next();
  const double r2 = turn.random.Next();
  // Each offset is the floor of the draw times the side. For example, r1 = 0.5 across a width of
  // 40 gives dx = 20.
  const auto dx = static_cast<std::int64_t>(std::floor(r1 * target.size.width));
  const auto dy = static_cast<std::int64_t>(std::floor(r2 * target.size.height));
  // The origin, anchor and offset are summed in 64 bits, so a far-off origin cannot overflow
  // before CheckedInt32 narrows the sum.
  return CheckedClickPoint(turn, {CheckedInt32(std::int64_t{turn.Origin().x} + target.anchor.x + dx),
                                  CheckedInt32(std::int64_t{turn.Origin().y} + target.anchor.y + dy)});
}

Point CheckedClickPoint(const Turn& turn, Point point) {
  if (!turn.copy.Area().Contains(point)) throw TurnFault("click point outside the copied game area");
  return point;
}

void CheckBeforeClick(const Turn& turn, Point point) {
  if (!GameStillInView(turn.platform.windows, turn.game, point)) throw TurnFault("the game moved or was covered");
  // A monitor may have gone or shrunk since the copy: the system would move
  // the pointer to the nearest edge, beside the target.
  if (!OnAMonitor(turn.platform.screen.Monitors(), point)) throw TurnFault("the click point left the screen");
  PointerInput& pointer = turn.platform.pointer;
  // An unreadable pointer ends the turn here, because Look would treat it as telling nothing and
  // InUse could then let a click through.
  if (!pointer.CursorPosition()) throw TurnFault("the pointer cannot be read");
  const std::int32_t now = turn.platform.clock.Now();
  UserMouse& mouse = turn.memory.mouse;
  // Look must come before InUse so that moves and button reports since the last tick are counted
  // as use.
  mouse.Look(pointer, now);
  if (mouse.InUse(pointer, now)) {
    ShowStatusOnce(turn.platform.toolkit, kMouseInUseStatus);
    throw TurnFault("the user is using the mouse");
  }
}

void ClickInGame(const Turn& turn, Point point, std::int32_t settleMs) {
  CheckBeforeClick(turn, point);
  ClickAt(turn.platform, turn.memory.mouse, point, settleMs);
}

}  // namespace gw
