#include "platform/win32/event_pump.h"

#include <windows.h>

namespace gw::win32 {
namespace {

void DispatchPending() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

void PumpThreadMessages([[maybe_unused]] std::int32_t maxWaitMs) {
  // GEMWRIGHT_SPIN_WAITS is defined only for the benchmarks' gemwright-spin,
  // which never waits, to show what waits that spin would cost.
#ifndef GEMWRIGHT_SPIN_WAITS
  // The wait comes first: it returns at once when a message is already
  // queued, and saves a round trip to the window server on every wake.
  if (maxWaitMs > 0) {
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(maxWaitMs), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
#endif
  DispatchPending();
}

}  // namespace gw::win32
