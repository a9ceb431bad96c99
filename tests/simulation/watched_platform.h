#pragma once
// The screen and the pointer as the program uses them, with a look-out on
// each use, so that a simulation sees every screen copy and every click at
// the moment it happens.
#include <functional>

#include "platform/platform.h"

namespace gw::sim {

class WatchedScreen final : public ScreenReader {
 public:
  explicit WatchedScreen(ScreenReader& screen) : screen_(screen) {}

  // A turn plays only when its tick found the whole game area on the screen,
  // so every turn copies the screen, also when the copy then fails.
  std::function<void()> onCopyBegins;

  Size ScreenSize() override { return screen_.ScreenSize(); }
  bool CopyScreen(const Rect& area, std::span<Colour> out) override {
    if (onCopyBegins) onCopyBegins();
    return screen_.CopyScreen(area, out);
  }

 private:
  ScreenReader& screen_;
};

class WatchedPointer final : public PointerInput {
 public:
  explicit WatchedPointer(PointerInput& pointer) : pointer_(pointer) {}

  // Before the button goes down, and after it came up (the click delivered).
  std::function<void(Point)> onPress;
  std::function<void(Point)> onReleased;

  Point CursorPosition() override { return pointer_.CursorPosition(); }
  void MoveCursor(Point p) override { pointer_.MoveCursor(p); }
  bool IsButtonDown() override { return pointer_.IsButtonDown(); }
  void PressLeftButton() override {
    if (onPress) onPress(pointer_.CursorPosition());
    pointer_.PressLeftButton();
  }
  void ReleaseLeftButton() override {
    pointer_.ReleaseLeftButton();
    if (onReleased) onReleased(pointer_.CursorPosition());
  }

 private:
  PointerInput& pointer_;
};

}  // namespace gw::sim
