#include "engine/waits.h"

#include <algorithm>

#include "platform/ticks.h"

namespace gw {

namespace {

enum class Stop { WithPlay, AtDeadlineOnly };

// Pumps until the deadline passes, or play stops if `stop` says so. The pump
// may sleep until the next window event or the deadline, so a wait costs no
// processor time; a wait that stops with play is one round of pending events
// once stopped.
void WaitUntil(Toolkit& toolkit, Clock& clock, std::int32_t deadline, Stop stop) {
  const auto ended = [&] { return stop == Stop::WithPlay && !IsRunning(toolkit); };
  std::int32_t remaining = TicksUntil(deadline, clock.Now());
  do {
    toolkit.PumpEvents(ended() ? 0 : std::max(remaining, 0));
    if (ended()) return;
    remaining = TicksUntil(deadline, clock.Now());
  } while (remaining > 0);
}

}  // namespace

bool IsRunning(Toolkit& toolkit) { return toolkit.MenuCaption(MenuItem::mnuStart) != kStartCaption; }

void Pause(Toolkit& toolkit, Clock& clock, std::int32_t ms) {
  WaitUntil(toolkit, clock, TickAfter(clock.Now(), ms), Stop::WithPlay);
}

void WaitFully(Toolkit& toolkit, Clock& clock, std::int32_t ms) {
  WaitUntil(toolkit, clock, TickAfter(clock.Now(), ms), Stop::AtDeadlineOnly);
}

void ClickAt(const Platform& platform, UserMouse& mouse, Point screenPoint, std::int32_t settleMs) {
  if (!IsRunning(platform.toolkit)) return;
  const std::optional<Point> read = platform.pointer.CursorPosition();
  if (!read) return;
  const Point kept = mouse.UsersPlace(*read, platform.clock.Now());
  platform.pointer.MoveCursor(screenPoint);
  platform.pointer.PressLeftButton();
  platform.pointer.ReleaseLeftButton();
  platform.pointer.MoveCursor(kept);
  const std::int32_t now = platform.clock.Now();
  mouse.PlacedByProgram(screenPoint, now);
  mouse.PlacedByProgram(kept, now);
  WaitUntil(platform.toolkit, platform.clock, TickAfter(platform.clock.Now(), settleMs), Stop::WithPlay);
}

void ShowStatusOnce(Toolkit& toolkit, std::string_view text) {
  if (toolkit.LabelText(Label::lblInfo) != text) toolkit.SetLabelText(Label::lblInfo, text);
}

}  // namespace gw
