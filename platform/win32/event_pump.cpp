#include "platform/win32/event_pump.h"

#include <windows.h>

namespace gw::win32 {
namespace {

// True when at least one message was dispatched.
bool DispatchPending() {
  bool any = false;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
    any = true;
  }
  return any;
}

}  // namespace

void PumpThreadMessages(std::int32_t maxWaitMs) {
  if (DispatchPending() || maxWaitMs <= 0) return;
  MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(maxWaitMs), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  DispatchPending();
}

}  // namespace gw::win32
