#pragma once
// The screen and the pointer as the program uses them, with a look-out on
// each use, so that a simulation sees every screen copy and every click at
// the moment it happens.
#include <functional>
#include <vector>

#include "platform/fake/fake_input.h"
#include "platform/fake/pointer_forwarder.h"
#include "platform/platform.h"

namespace gw::test {

class WatchedScreen final : public ScreenReader {
 public:
  explicit WatchedScreen(ScreenReader& screen) : screen_(screen) {}

  // A turn plays only when its tick found the whole game area on the screen,
  // so every turn copies the screen, also when the copy then fails.
  std::function<void()> onCopyBegins;

  Size ScreenSize() override { return screen_.ScreenSize(); }
  std::vector<Monitor> Monitors() override { return screen_.Monitors(); }
  bool CopyScreen(const Rect& area, std::span<Colour> out) override {
    if (onCopyBegins) onCopyBegins();
    return screen_.CopyScreen(area, out);
  }

 private:
  ScreenReader& screen_;
};

// Watches the clicks where they really land, not where the pointer is
// reported to be.
class WatchedPointer final : public fake::PointerForwarder {
 public:
  explicit WatchedPointer(fake::FakePointer& pointer) : PointerForwarder(pointer), pointer_(pointer) {}

  // Before the button goes down, and after it came up (the click delivered).
  std::function<void(Point)> onPress;
  std::function<void(Point)> onReleased;

  void PressLeftButton() override {
    if (onPress) onPress(pointer_.position);
    pointer_.PressLeftButton();
  }
  void ReleaseLeftButton() override {
    pointer_.ReleaseLeftButton();
    if (onReleased) onReleased(pointer_.position);
  }

 private:
  fake::FakePointer& pointer_;
};

}  // namespace gw::test
