#include "platform/win32/win32_clock.h"

#include <windows.h>

namespace gw::win32 {

// The counter wraps at 2^32; the program reads it as a signed number.
std::int32_t Win32Clock::Now() { return static_cast<std::int32_t>(GetTickCount()); }

std::int32_t Win32Clock::SecondsSinceMidnight() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return now.wHour * 3600 + now.wMinute * 60 + now.wSecond;
}

}  // namespace gw::win32
