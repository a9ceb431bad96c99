#pragma once
// The situations the desktop contract needs, made on one side's desktop: the
// in-memory fake natively, real windows of this process under Windows. The
// same scenarios then ask both sides' WindowManager, ScreenReader,
// PointerInput and KeyInput the same questions.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace gw::contract {

// A top-level window without a frame, so that its client area is its outer
// rectangle, above every other window and painted in four quarters.
struct WindowPlan {
  std::string title = "Gemwright contract window";
  Rect outer{100, 100, 300, 200};
  // A shown child of RenderClass() filling the window, behind a hidden 1 x 1
  // child of another class at the client area's top-left corner.
  bool renderChild = false;
};

class DesktopWorld {
 public:
  virtual ~DesktopWorld() = default;

  virtual WindowManager& Windows() = 0;
  virtual ScreenReader& Screen() = 0;
  virtual PointerInput& Pointer() = 0;
  virtual KeyInput& Keys() = 0;

  // The window stays until Close or the world's end.
  virtual WindowHandle Open(const WindowPlan& plan) = 0;
  virtual WindowHandle RenderChild(WindowHandle window) = 0;
  virtual void Close(WindowHandle window) = 0;
  virtual void SetMinimized(WindowHandle window, bool minimized) = 0;
  virtual void SetShown(WindowHandle window, bool shown) = 0;
  // The user presses or lets go of Ctrl.
  virtual void HoldControl(bool down) = 0;

  // The class of the windows Open makes, and of their render child.
  virtual std::string WindowClass() = 0;
  virtual std::string RenderClass() = 0;
  // The colours of a window's quarters: top-left, top-right, bottom-left,
  // bottom-right; each splits at half the width and height, rounded down.
  virtual std::array<Colour, 4> Quarters() = 0;

  // Whether `done` holds, at once on the fake; a real desktop works
  // asynchronously (the X server draws, moves and clicks), so there it is
  // waited for a few seconds.
  virtual bool Eventually(const std::function<bool()>& done) = 0;
};

// This test program's desktop; skips the test (GTEST_SKIP) where there is none.
std::unique_ptr<DesktopWorld> MakeDesktopWorld();

}  // namespace gw::contract
