#pragma once
#include <cstdint>

namespace gw::win32 {

// Dispatches every message pending for this thread. When none was pending
// and `maxWaitMs` is positive, sleeps until a message arrives or the time is
// up, then dispatches what arrived. The thread never spins while it waits.
void PumpThreadMessages(std::int32_t maxWaitMs);

}  // namespace gw::win32
