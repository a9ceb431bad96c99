#pragma once
// Windows of this process that stand in for the game's browser: a top-level
// window painted in four known colours, optionally with a render child.
#include <string>

#include <windows.h>

#include "platform/geometry.h"
#include "platform/win32/window_class.h"

namespace gw::win32::test {

// The colours of the client area's quarters: top-left, top-right,
// bottom-left, bottom-right. Each channel differs, so a swap of red and blue
// or an upside-down copy shows.
inline constexpr Colour kQuarterColours[4] = {Rgb(200, 30, 40), Rgb(20, 180, 60), Rgb(10, 40, 220), Rgb(250, 240, 100)};

struct TestWindowOptions {
  std::string title = "Gemwright test window";
  Rect outer{100, 100, 300, 200};
  bool framed = false;       // a caption and border, so outer and client differ
  bool topmost = true;       // above whatever else the desktop shows
  bool renderChild = false;  // a child of the render class filling the client area
};

class TestWindow final : private MessageHandler {
 public:
  explicit TestWindow(const TestWindowOptions& options);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND Handle() const { return window_; }
  HWND Child() const { return child_; }
  // The client area's rectangle on the screen.
  Rect ClientOnScreen() const;

 private:
  // Every window of it paints the four quarters.
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  HWND window_ = nullptr;
  HWND decoy_ = nullptr;  // a child of another class ahead of the render child
  HWND child_ = nullptr;
};

}  // namespace gw::win32::test
