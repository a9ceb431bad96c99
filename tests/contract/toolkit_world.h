#pragma once
// The main window the toolkit contract asks: the fake toolkit natively, the
// real window under Windows. The scenarios use only the Toolkit interface
// and what a user does to the window.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace gw::contract {

class ToolkitWorld {
 public:
  virtual ~ToolkitWorld() = default;

  virtual Toolkit& Window() = 0;
  virtual void SetEvents(WindowEvents* events) = 0;
  // The user chooses the item as the menu delivers it (a submenu is no command).
  virtual void Choose(MenuItem item) = 0;
  // What the user sees, read back from the window itself: the item's caption,
  // or nothing when it is not in its menu; the label's text.
  virtual std::optional<std::string> ShownCaption(MenuItem item) = 0;
  virtual std::string ShownLabelText(Label label) = 0;
  // The tick counter the timers run on.
  virtual std::int32_t Now() = 0;
};

// A fresh main window; skips the test (GTEST_SKIP) where none can be made.
std::unique_ptr<ToolkitWorld> MakeToolkitWorld();

}  // namespace gw::contract
