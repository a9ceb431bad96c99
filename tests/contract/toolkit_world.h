#pragma once
// The main window the toolkit contract asks: the fake toolkit natively, the
// real window under Windows. The scenarios use only the Toolkit interface
// and what a user does to the window.
#include <cstdint>
#include <memory>

#include "platform/platform.h"

namespace gw::contract {

class ToolkitWorld {
 public:
  virtual ~ToolkitWorld() = default;

  virtual Toolkit& Window() = 0;
  virtual void SetEvents(WindowEvents* events) = 0;
  // The user chooses the item as the menu delivers it (a submenu is no command).
  virtual void Choose(MenuItem item) = 0;
  // The tick counter the timers run on.
  virtual std::int32_t Now() = 0;
};

// A fresh main window; skips the test (GTEST_SKIP) where none can be made.
std::unique_ptr<ToolkitWorld> MakeToolkitWorld();

}  // namespace gw::contract
