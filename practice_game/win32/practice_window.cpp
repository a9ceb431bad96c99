/*
 * Runs a window built to look like the game's browser. A frame paints a browser-like toolbar and
 * holds the summary button, and a page child takes clicks, drives the game's clock and shows the
 * rendered pixels. Each change to the game's page goes through PageChanged to the background
 * renderer. The renderer's done message then copies the newest pixels into pixels_ and repaints.
 * The command line sets the zoom, the summary file and the minimum width. It also sets two restore
 * behaviours: keeping a stale frame for a while, and standing at two thirds size before the frame
 * gets its size back.
 */
#include "practice_game/win32/practice_window.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "driver/game_identity.h"
#include "platform/files/safe_file.h"
#include "practice_game/requests.h"
#include "practice_game/summary.h"
#include "practice_game/win32/problem_report.h"

namespace gw::practice {

namespace {

const win32::WindowClass kFrameClass{"GemwrightPracticeGame", 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)};
constexpr win32::WindowClass kPageClass{kRenderAreaClass, CS_OWNDC};
// Timer ids. The clock and fresh-frame timers are set on the page and the settle timer on the
// frame, and each handler tells them apart by id.
constexpr UINT_PTR kClockTimer = 1;
constexpr UINT_PTR kFreshFrameTimer = 2;
constexpr UINT_PTR kSettleTimer = 3;
// The clock fires every 50 ms, but each tick advances the game by the real milliseconds that have
// passed, not by 50.
constexpr UINT kClockMilliseconds = 50;
// The control id the summary button sends with WM_COMMAND.
constexpr int kSummaryCommand = 100;
// Requests from other programs (requests.h).
constexpr UINT kSummaryMessage = WM_APP + kSummaryRequest;
constexpr UINT kNoticeMessage = WM_APP + kNoticeRequest;
// The renderer tells the page that a newer picture of it is ready.
constexpr UINT kPageRendered = WM_APP + 2;
// Posted by a restore from minimised: the window stands unsettled a while.
constexpr UINT kUnsettleRequest = WM_APP + 4;

// Turns the colour's channels into a GDI COLORREF, which keeps red in its low byte.
COLORREF Gdi(Colour c) { return RGB(RedOf(c), GreenOf(c), BlueOf(c)); }

// The page's top left is found by mapping 0,0 to the screen. The note then ties the click's page
// coordinates to where the pointer really is at that tick.
void ReportStrayClick(HWND page, Point at) {
  POINT screen{};
  ClientToScreen(page, &screen);
  POINT cursor{};
  GetCursorPos(&cursor);
  Note("a stray click at " + std::to_string(at.x) + "," + std::to_string(at.y) + " on the page, whose top left is at " +
       std::to_string(screen.x) + "," + std::to_string(screen.y) + " on the screen; the pointer is at " +
       std::to_string(cursor.x) + "," + std::to_string(cursor.y) + ", tick " + std::to_string(GetTickCount()));
}

}  // namespace

PracticeWindow::PracticeWindow(PracticeGame& game, CommandLine line) : game_(game), line_(std::move(line)) {}

void PracticeWindow::Create(int show) {
  // Sized so that the page shows whole; the program may resize it anyway.
  RECT outer{0, 0, kGameArea.width, kGameArea.height + kToolbarHeight};
  // Grows the client rectangle to the outer size a WS_OVERLAPPEDWINDOW frame needs, so toolbar and
  // page fit inside. The width is then raised to the minimum width when that is larger.
  AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
  frame_ = win32::MakeWindowOrEnd(
      kFrameClass,
      {"the game's window",
       kGameWindowTitles[0],
       WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
       0,
       {40, 40, 40 + std::max<int>(outer.right - outer.left, line_.minimumWidth), 40 + outer.bottom - outer.top}},
      frameHandler_);
  // The page child starts just under the toolbar at exactly the page's size; WM_SIZE later
  // stretches it over the whole client area.
  page_ = win32::MakeWindowOrEnd(kPageClass,
                                 {"the game's page",
                                  "",
                                  WS_CHILD | WS_VISIBLE,
                                  0,
                                  {0, kToolbarHeight, kGameArea.width, kToolbarHeight + kGameArea.height},
                                  frame_},
                                 pageHandler_);
  summaryButton_ = win32::ControlOrEnd(
      CreateWindowExW(0, L"BUTTON", L"Write summary", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 120, 24, frame_,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSummaryCommand)), GetModuleHandleW(nullptr),
                      nullptr),
      "the summary button");
  // The renderer must exist before PageChanged, which asks it for the first page. Until that
  // render comes back, pixels_ stays empty and PaintPage draws only the blank margins.
  renderer_ = std::make_unique<PageRenderer>(page_, kPageRendered);
  PageChanged();
  // lastTick_ starts now, so the first clock tick advances the game by about one interval.
  lastTick_ = GetTickCount();
  SetTimer(page_, kClockTimer, kClockMilliseconds, nullptr);
  ShowWindow(frame_, show);
  UpdateWindow(frame_);
}

void PracticeWindow::WriteSummary() const {
  if (line_.summaryPath.empty()) return;
  const std::string json = SummaryJson(game_) + "\n";
  const std::optional<SafeWriteFailure> failure =
      WriteFileSafely(line_.summaryPath, [&json](const ByteWriter& write) { return write(json); });
  if (failure) ReportProblem("cannot write the summary " + line_.summaryPath + ": " + failure->reason);
}

LRESULT PracticeWindow::OnFrame(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      // Back from minimised, the page may go on showing its old frame a
      // while, and the window may stand at another size a while.
      if (minimized_ && wParam != SIZE_MINIMIZED && line_.staleFrameMs > 0) {
        // Reached only on the first WM_SIZE after a minimise, because minimized_ is updated below.
        // The timer runs on the page, whose WM_TIMER then takes the newest pixels.
        showingStaleFrame_ = true;
        SetTimer(page_, kFreshFrameTimer, static_cast<UINT>(line_.staleFrameMs), nullptr);
      }
      // Posted rather than called, so the shrink comes after this restore's own WM_SIZE handling
      // has finished.
      if (minimized_ && wParam != SIZE_MINIMIZED && line_.restoreUnsettledMs > 0)
        PostMessageW(window, kUnsettleRequest, 0, 0);
      // Set last, so both checks above see the state from before this resize.
      minimized_ = wParam == SIZE_MINIMIZED;
      // The render child takes the whole client area below the toolbar, as a
      // browser's does.
      const int width = LOWORD(lParam);
      // The page's height leaves out the toolbar and is clamped at zero when the client is shorter
      // than that; e.g. a 600-pixel client gives the page 536.
      const int height = HIWORD(lParam);
      if (page_)
        MoveWindow(page_, 0, kToolbarHeight, width, height > kToolbarHeight ? height - kToolbarHeight : 0, TRUE);
      // The button stays 130 pixels in from the right edge, or at the left edge in a window
      // narrower than that.
      if (summaryButton_) MoveWindow(summaryButton_, width > 130 ? width - 130 : 0, 36, 120, 24, TRUE);
      // The whole frame is invalidated so the toolbar is repainted at its new width.
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      PaintToolbar(dc, client.right);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kSummaryCommand) WriteSummary();
      return 0;
    case kSummaryMessage:
      WriteSummary();
      return 0;
    case kUnsettleRequest:
      StandUnsettled();
      return 0;
    case WM_TIMER:
      // Minimised again meanwhile, it settles at a later tick of the timer.
      if (wParam == kSettleTimer && !IsIconic(window)) {
        // Gives back the size StandUnsettled saved, keeping position and z-order. settling_ is
        // cleared so a later restore can unsettle it again.
        KillTimer(window, kSettleTimer);
        settling_ = false;
        SetWindowPos(window, nullptr, 0, 0, settledRect_.right - settledRect_.left,
                     settledRect_.bottom - settledRect_.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    case WM_GETMINMAXINFO:
      // Windows holds every resize of the window, the program's included, to
      // this minimum, as it does a browser's.
      if (line_.minimumWidth > 0) reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize.x = line_.minimumWidth;
      return 0;
    case kNoticeMessage:
      // A notice changes the page, so it is rendered again, as after a click.
      game_.PutUpNotice();
      PageChanged();
      return 0;
    case WM_DESTROY:
      // The summary is also written when the window closes, provided a summary path was given.
      WriteSummary();
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT PracticeWindow::OnPage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      // Capture keeps the button-up for the page even if the pointer has left it.
      SetCapture(window);
      // Read before the click, so a rise in the game's stray count marks this very click as stray.
      const int strayBefore = game_.Stats().strayClicks;
      // Client pixels are divided back by the zoom; e.g. at 150% a click at 300,150 reaches the
      // game as 200,100. The short casts keep points left of or above the page negative.
      const Point page{static_cast<short>(LOWORD(lParam)) * 100 / line_.zoomPercent,
                       static_cast<short>(HIWORD(lParam)) * 100 / line_.zoomPercent};
      game_.Click(page);
      // Where a stray click landed, for whoever looks into one.
      if (game_.Stats().strayClicks != strayBefore) ReportStrayClick(window, page);
      // Every click asks for a new render, whether or not it changed the page.
      PageChanged();
      return 0;
    }
    case WM_LBUTTONUP:
      ReleaseCapture();
      return 0;
    case WM_TIMER: {
      if (wParam == kFreshFrameTimer) {
        // Fires only once: it is killed at once, then the newest render, held back while the stale
        // frame showed, is put up.
        KillTimer(window, kFreshFrameTimer);
        showingStaleFrame_ = false;
        pixels_ = renderer_->Latest();
        InvalidateRect(page_, nullptr, FALSE);
        return 0;
      }
      // Any page timer other than the fresh-frame one is taken as the clock.
      const DWORD now = GetTickCount();
      const int before = game_.Page().row;
      // Unsigned subtraction keeps the elapsed time right across GetTickCount's wrap after about
      // 49.7 days.
      game_.Advance(static_cast<int>(now - lastTick_));
      lastTick_ = now;
      // A tick asks for a new render only when it moved the page to another screen row.
      if (game_.Page().row != before) PageChanged();
      return 0;
    }
    case kPageRendered:
      // A page that may show its old frame after a restore keeps it while minimised.
      if (showingStaleFrame_ || (minimized_ && line_.staleFrameMs > 0)) return 0;
      // Latest returns a copy of the renderer's vector taken under its lock, so pixels_ belongs to
      // the window thread alone.
      pixels_ = renderer_->Latest();
      InvalidateRect(page_, nullptr, FALSE);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(window, &paint);
      PaintPage(dc);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the page paints every pixel
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// Every change to the game's page reaches the screen through this request; a page still waiting to
// be rendered is replaced by it.
void PracticeWindow::PageChanged() { renderer_->Request(game_.Page()); }

// Two thirds of its size, until the settle timer gives its size back.
void PracticeWindow::StandUnsettled() {
  // Does nothing while already unsettled, while minimised, or when the frame's rectangle can't be
  // read. The rectangle saved here is the size the settle timer gives back.
  if (settling_ || IsIconic(frame_) || !GetWindowRect(frame_, &settledRect_)) return;
  settling_ = true;
  const int width = settledRect_.right - settledRect_.left;
  const int height = settledRect_.bottom - settledRect_.top;
  // Whole thirds: an 864 by 702 frame stands at 576 by 468 until the settle timer fires.
  SetWindowPos(frame_, nullptr, 0, 0, width * 2 / 3, height * 2 / 3, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetTimer(frame_, kSettleTimer, static_cast<UINT>(line_.restoreUnsettledMs), nullptr);
}

void PracticeWindow::PaintPage(HDC dc) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = kGameArea.width;
  // A negative height makes the DIB top-down, matching the renderer's row order.
  info.bmiHeader.biHeight = -kGameArea.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // At 100% the pixels are copied 1:1. Otherwise a source of the page's size divided by the zoom
  // is stretched over the page area; e.g. at 200% a 424 by 300 source fills 848 by 600.
  if (!pixels_.empty() && line_.zoomPercent == 100) {
    SetDIBitsToDevice(dc, 0, 0, kGameArea.width, kGameArea.height, 0, 0, 0, kGameArea.height, pixels_.data(), &info,
                      DIB_RGB_COLORS);
  } else if (!pixels_.empty()) {
    // COLORONCOLOR drops pixels rather than blending them, so every colour shown is one the
    // renderer made.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, 0, 0, kGameArea.width, kGameArea.height, 0, 0, kGameArea.width * 100 / line_.zoomPercent,
                  kGameArea.height * 100 / line_.zoomPercent, pixels_.data(), &info, DIB_RGB_COLORS, SRCCOPY);
  }
  // Beyond the page the render area is blank, as a browser's is.
  RECT client;
  GetClientRect(page_, &client);
  const HBRUSH blank = CreateSolidBrush(RGB(240, 240, 240));
  // Only the area right of and below the page is filled, so page pixels are not painted twice; a
  // render area no bigger than the page makes these rectangles empty.
  const RECT right{kGameArea.width, 0, client.right, client.bottom};
  const RECT below{0, kGameArea.height, kGameArea.width, client.bottom};
  FillRect(dc, &right, blank);
  FillRect(dc, &below, blank);
  DeleteObject(blank);
}

void PracticeWindow::PaintToolbar(HDC dc, int width) const {
  // The top 30 pixels are the tab strip, and the rest of the 64-pixel toolbar is the bar that
  // holds the arrows, the address box and the summary button.
  const RECT strip{0, 0, width, 30};
  const RECT bar{0, 30, width, kToolbarHeight};
  const HBRUSH stripBrush = CreateSolidBrush(RGB(222, 225, 230));
  const HBRUSH barBrush = CreateSolidBrush(RGB(247, 248, 250));
  const HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &strip, stripBrush);
  FillRect(dc, &bar, barBrush);
  // One tab, and the address box.
  const RECT tab{8, 6, 8 + 260, 30};
  FillRect(dc, &tab, barBrush);
  // The address box ends 140 pixels from the right, leaving room for the button, and shrinks to
  // nothing at a width of 220 or less.
  const RECT address{80, 36, width > 220 ? width - 140 : 80, 60};
  FillRect(dc, &address, white);
  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetTextColor(dc, Gdi(Rgb(40, 40, 40)));
  RECT tabText{tab.left + 10, tab.top, tab.right - 6, tab.bottom};
  DrawTextA(dc, "Jewel Academy | Free Online Matchi...", -1, &tabText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  RECT arrows{8, 36, 76, 60};
  DrawTextA(dc, "<   >   C", -1, &arrows, DT_SINGLELINE | DT_VCENTER);
  RECT addressText{address.left + 10, address.top, address.right - 4, address.bottom};
  SetTextColor(dc, Gdi(Rgb(90, 90, 90)));
  DrawTextA(dc, "Jewel Academy - practice game (Gemwright)", -1, &addressText,
            DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  DeleteObject(stripBrush);
  DeleteObject(barBrush);
  DeleteObject(white);
}

}  // namespace gw::practice
