#pragma once
// The engine's two primitives: waits that keep the window responsive and end
// early when play stops, and a click that gives the pointer back at once.
#include <cstdint>
#include <string_view>

#include "engine/user_mouse.h"
#include "platform/platform.h"

namespace gw {

// The start/stop item's idle caption; play runs exactly while it shows another.
inline constexpr std::string_view kStartCaption = "&Start";

bool IsRunning(Toolkit& toolkit);

// Waits `ms` milliseconds pumping window events; returns at the first pump
// after play stops. Pumps at least once.
void Pause(Toolkit& toolkit, Clock& clock, std::int32_t ms);

// Waits `ms` milliseconds pumping window events, whether play runs or not.
// Pumps at least once.
void WaitFully(Toolkit& toolkit, Clock& clock, std::int32_t ms);

// Clicks the left button at a screen point, puts the pointer back where the
// user left it (UserMouse::UsersPlace), then waits `settleMs` like Pause. Both places are the program's own
// in `mouse` before the wait begins. Does nothing while play is stopped, nor
// when the pointer cannot be read (there is no place to give it back to).
void ClickAt(const Platform& platform, UserMouse& mouse, Point screenPoint, std::int32_t settleMs);

// Status texts of conditions that persist are written only when the label
// does not already show them; one-off texts are written every time.
void ShowStatusOnce(Toolkit& toolkit, std::string_view text);

}  // namespace gw
