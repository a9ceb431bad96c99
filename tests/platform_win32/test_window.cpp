/*
 * Builds a top-level test window and, on request, two children: a one-pixel decoy created without
 * WS_VISIBLE and a visible render-class child covering the client area. MakeWindowOrEnd routes the
 * messages of all of them to the same TestWindow. Each window that asks for painting gets the four
 * kQuarterColours quarters, so the render child shows the same pattern as its parent.
 */
#include "tests/platform_win32/test_window.h"

#include "driver/game_identity.h"

namespace gw::win32::test {
namespace {

constexpr WindowClass kTestClass{"GemwrightTestWindow"};
constexpr WindowClass kRenderClass{kRenderAreaClass};
constexpr WindowClass kDecoyClass{"GemwrightTestDecoy"};

void PaintQuarters(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  // Integer halves split the client area. A 301-pixel-wide client gives midX 150, so the right
  // quarters get 151 columns, and the four rectangles tile the area with no gap or overlap.
  const LONG midX = client.right / 2;
  const LONG midY = client.bottom / 2;
  const RECT quarters[4] = {{0, 0, midX, midY},
                            {midX, 0, client.right, midY},
                            {0, midY, midX, client.bottom},
                            {midX, midY, client.right, client.bottom}};
  for (int i = 0; i < 4; ++i) {
    // Each quarter gets its own brush, deleted straight after FillRect so that no GDI object
    // outlives the paint.
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(kQuarterColours[i]));
    FillRect(dc, &quarters[i], brush);
    DeleteObject(brush);
  }
  EndPaint(window, &paint);
}

}  // namespace

TestWindow::TestWindow(const TestWindowOptions& options) {
  // WS_POPUP has no caption or border, so the outer and client rectangles coincide unless framed
  // is set.
  const DWORD style = options.framed ? WS_OVERLAPPEDWINDOW : WS_POPUP;
  // WS_CLIPCHILDREN keeps the parent's painting out of the areas its children cover.
  window_ = MakeWindowOrEnd(kTestClass,
                            {"the test window", options.title, style | WS_CLIPCHILDREN,
                             options.topmost ? DWORD{WS_EX_TOPMOST} : 0, options.outer},
                            *this);
  if (options.renderChild) {
    RECT client;
    GetClientRect(window_, &client);
    // The decoy is made before the render child and is never shown; it is a child of another class
    // that comes first among the parent's children.
    decoy_ = MakeWindowOrEnd(kDecoyClass, {"the decoy child", "", WS_CHILD, 0, {0, 0, 1, 1}, window_}, *this);
    // The client size is read before any child exists, and the render child is given exactly that
    // size.
    child_ = MakeWindowOrEnd(
        kRenderClass, {"the render child", "", WS_CHILD | WS_VISIBLE, 0, {0, 0, client.right, client.bottom}, window_},
        *this);
  }
  // SW_SHOWNOACTIVATE shows the window without taking activation from whatever window is active.
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
}

TestWindow::~TestWindow() { DestroyWindow(window_); }

LRESULT TestWindow::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PaintQuarters(window);
    return 0;
  }
  // Answering 1 claims the background is erased, so no background fill appears before WM_PAINT
  // covers the whole client area.
  if (message == WM_ERASEBKGND) return 1;
  return DefWindowProcW(window, message, wParam, lParam);
}

// Maps the client origin to the screen and adds the client size. A corner at (108,131) with a
// 300x200 client gives {108,131,408,331}.
Rect TestWindow::ClientOnScreen() const {
  RECT client;
  GetClientRect(window_, &client);
  POINT corner{0, 0};
  ClientToScreen(window_, &corner);
  return {corner.x, corner.y, corner.x + client.right, corner.y + client.bottom};
}

}  // namespace gw::win32::test
