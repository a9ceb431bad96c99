#include "tests/platform_win32/test_window.h"

namespace gw::win32::test {
namespace {

constexpr wchar_t kTestClass[] = L"GemwrightTestWindow";
constexpr wchar_t kDecoyClass[] = L"GemwrightTestDecoy";

void PaintQuarters(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  const LONG midX = client.right / 2;
  const LONG midY = client.bottom / 2;
  const RECT quarters[4] = {{0, 0, midX, midY},
                            {midX, 0, client.right, midY},
                            {0, midY, midX, client.bottom},
                            {midX, midY, client.right, client.bottom}};
  for (int i = 0; i < 4; ++i) {
    HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(kQuarterColours[i]));
    FillRect(dc, &quarters[i], brush);
    DeleteObject(brush);
  }
  EndPaint(window, &paint);
}

LRESULT CALLBACK PaintedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PaintQuarters(window);
    return 0;
  }
  if (message == WM_ERASEBKGND) return 1;
  return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterClasses() {
  for (const wchar_t* name : {kTestClass, kRenderClass, kDecoyClass}) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = PaintedProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);  // already registered by an earlier test: fine
  }
}

}  // namespace

TestWindow::TestWindow(const TestWindowOptions& options) {
  RegisterClasses();
  const DWORD style = options.framed ? WS_OVERLAPPEDWINDOW : WS_POPUP;
  window_ = CreateWindowExW(options.topmost ? WS_EX_TOPMOST : 0, kTestClass, options.title.c_str(),
                            style | WS_CLIPCHILDREN, options.outer.left, options.outer.top,
                            static_cast<int>(options.outer.Width()), static_cast<int>(options.outer.Height()),
                            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (options.renderChild) {
    RECT client;
    GetClientRect(window_, &client);
    decoy_ = CreateWindowExW(0, kDecoyClass, L"", WS_CHILD, 0, 0, 1, 1, window_, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    child_ = CreateWindowExW(0, kRenderClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom,
                             window_, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);
}

TestWindow::~TestWindow() { DestroyWindow(window_); }

Rect TestWindow::ClientOnScreen() const {
  RECT client;
  GetClientRect(window_, &client);
  POINT corner{0, 0};
  ClientToScreen(window_, &corner);
  return {corner.x, corner.y, corner.x + client.right, corner.y + client.bottom};
}

}  // namespace gw::win32::test
