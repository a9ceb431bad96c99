#pragma once
// Follows what another program writes into one of its labels.
#include <windows.h>

#include <string>

namespace probe {

// Prints one line for every text written into `label` (a rewrite of the same
// text included): the tick count in milliseconds when it was set, a tab, the
// text escaped by `escape`; the first line is the text it had already.
// Returns when the label's window is gone; false at once when the watch
// could not be set up. One watcher at a time.
bool WatchLabel(HWND label, std::string (*escape)(const std::string&));

}  // namespace probe
