/*
 * Declares the Windows clock, which reads the tick count and the local time of day.
 */
#pragma once
#include "platform/platform.h"

namespace gw::win32 {

class Win32Clock final : public Clock {
 public:
  std::int32_t Now() override;
  std::int32_t SecondsSinceMidnight() override;
};

}  // namespace gw::win32
