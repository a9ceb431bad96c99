#pragma once
// A virtual desktop: windows with titles, classes, parents, rectangles,
// minimised flags and a z-order, and a screen image composed from them, so
// that lookup, window-from-point, resizing and screen copies behave as on
// Windows.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace gw::fake {

// Pixels of a window's client area, row by row, in window coordinates.
struct Image {
  Size size;
  std::vector<Colour> pixels;

  Colour At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * size.width + x]; }
};

struct FakeWindow {
  std::string title;
  std::string className;
  WindowHandle parent = 0;
  Rect rect;  // screen coordinates, also for children
  bool minimized = false;
  bool visible = true;
  int dpi = 96;
  Colour fill = Rgb(200, 200, 200);
  // When set, the window shows this image at its top-left (fill beyond it).
  std::function<const Image*()> content;
  // A left click released over the window, at window coordinates.
  std::function<void(Point)> onClick;
  // Called after the window's outer size changed (a browser lays out its child).
  std::function<void(WindowHandle, Size)> onResize;
};

class FakeDesktop final : public WindowManager, public ScreenReader {
 public:
  explicit FakeDesktop(Size screen = {1920, 1080}) : monitors_{{{0, 0, screen.width, screen.height}, 96}} {}

  // Creates a window on top of its siblings.
  WindowHandle Create(FakeWindow window);
  // Closes a window and its children; its handle is never reused.
  void Close(WindowHandle window);
  FakeWindow& Window(WindowHandle window) { return windows_.at(window); }
  bool Exists(WindowHandle window) const { return windows_.count(window) != 0; }
  void BringToTop(WindowHandle window);
  void MoveTo(WindowHandle window, Point topLeft);  // children move along

  // The primary monitor's size; the other monitors stay.
  void SetScreenSize(Size size) { monitors_.front().area = {0, 0, size.width, size.height}; }
  // Every monitor, the primary (at 0, 0) first.
  void SetMonitors(std::vector<Monitor> monitors) { monitors_ = std::move(monitors); }
  Colour background = Rgb(0, 90, 120);

  // Failure switch: the next `n` screen copies fail.
  int failCopies = 0;
  // As on a system without GetDpiForWindow: no window's DPI is known.
  bool dpiUnknown = false;

  // The window that gets a click at a screen point (topmost, deepest child).
  WindowHandle TargetAt(Point screenPoint) const;
  // Delivers a click at a screen point to the window under it.
  void ClickAt(Point screenPoint);

  // Calls made by the program, counted for tests.
  int findCalls = 0;
  int copyCalls = 0;
  std::vector<std::pair<WindowHandle, Size>> resizes;

  // WindowManager
  WindowHandle FindTopLevelWindowByTitles(std::span<const std::string_view> titles) override;
  WindowHandle FindChildWindow(WindowHandle parent, std::string_view className) override;
  bool IsMinimized(WindowHandle window) override;
  std::optional<Rect> WindowRect(WindowHandle window) override;
  void ResizeWindow(WindowHandle window, Size outer) override;
  WindowHandle WindowAt(Point screenPoint) override { return TargetAt(screenPoint); }
  std::optional<int> WindowDpi(WindowHandle window) override;

  // ScreenReader
  Size ScreenSize() override {
    return {static_cast<std::int32_t>(monitors_.front().area.Width()),
            static_cast<std::int32_t>(monitors_.front().area.Height())};
  }
  std::vector<Monitor> Monitors() override { return monitors_; }
  bool CopyScreen(const Rect& area, std::span<Colour> out) override;

 private:
  bool Shown(WindowHandle window) const;
  void Paint(WindowHandle window, const Rect& area, std::span<Colour> out) const;

  std::vector<Monitor> monitors_;
  WindowHandle nextHandle_ = 0x100;
  std::map<WindowHandle, FakeWindow> windows_;
  std::vector<WindowHandle> zOrder_;  // bottom first
};

}  // namespace gw::fake
