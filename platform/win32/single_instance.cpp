/*
 * Shares the running copy's main window handle between copies through a named memory block that
 * holds one 64-bit value. The constructor creates or opens the block and notes whether it already
 * existed. Publish stores the handle and ShowRunningCopy polls it, both through interlocked calls.
 */
#include "platform/win32/single_instance.h"

#include "platform/running_copy.h"
#include "platform/win32/wide_text.h"

namespace gw::win32 {
namespace {

constexpr DWORD kPollMs = 50;

}  // namespace

SingleInstance::SingleInstance() {
  block_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(LONG64),
                              Widen(kRunningCopyMarker).c_str());
  if (block_ == nullptr) return;
  // GetLastError is read right after CreateFileMappingW, before any other call can change it.
  first_ = GetLastError() != ERROR_ALREADY_EXISTS;
  window_ = static_cast<volatile LONG64*>(MapViewOfFile(block_, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(LONG64)));
}

SingleInstance::~SingleInstance() {
  if (window_ != nullptr) UnmapViewOfFile(const_cast<LONG64*>(window_));
  if (block_ != nullptr) CloseHandle(block_);
}

void SingleInstance::Publish(HWND window) {
  if (window_ != nullptr) InterlockedExchange64(window_, reinterpret_cast<LONG64>(window));
}

SingleInstance::RunningCopy SingleInstance::ShowRunningCopy() const {
  if (window_ == nullptr) return RunningCopy::Ending;
  HWND window = nullptr;
  for (DWORD waited = 0; window == nullptr && waited < kWaitForRunningWindowMs; waited += kPollMs) {
    // Comparing with 0 and swapping in 0 reads the value without changing it.
    window = reinterpret_cast<HWND>(InterlockedCompareExchange64(window_, 0, 0));
    if (window == nullptr) Sleep(kPollMs);
  }
  if (window == nullptr) return RunningCopy::WithoutWindow;
  if (!IsWindow(window)) return RunningCopy::Ending;
  // A hidden window is taking a Picture of the desktop: it stays hidden.
  if (!IsWindowVisible(window)) return RunningCopy::Shown;
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(window);
  return RunningCopy::Shown;
}

}  // namespace gw::win32
