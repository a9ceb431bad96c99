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

void PumpThreadMessages(std::int32_t maxWaitMs) {
  // The wait comes first: it returns at once when a message is already
  // queued, and saves a round trip to the window server on every wake.
  if (maxWaitMs > 0) {
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(maxWaitMs), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  DispatchPending();
}

}  // namespace gw::win32
