#pragma once
// The requests another program may post to the practice game's window, each
// as the message WM_APP + its number (2 and 4 are the window's own).

namespace gw::practice {

// Writes the summary file (--summary), as the toolbar's "Write summary" does.
inline constexpr unsigned kSummaryRequest = 1;
// Puts up one of the game's notices at once.
inline constexpr unsigned kNoticeRequest = 3;

}  // namespace gw::practice
