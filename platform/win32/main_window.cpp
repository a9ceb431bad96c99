/*
 * Builds and runs the program's single top-level window. The constructor makes the window, then
 * its menu bar, labels and horizontal scroll bar, and sizes the window so its client area matches
 * the design. OnMessage sends menu commands, timer ticks, scroll requests and close requests to
 * the WindowEvents sink when one is set, and paints the labels and the background with the colours
 * and brush kept here. Scroll, timer and colour state live in members, so Toolkit calls and window
 * messages see the same values. SetColours replaces the shared brush that both erasing and label
 * painting return.
 */
#include "platform/win32/main_window.h"

#include <algorithm>

#include "platform/win32/event_pump.h"
#include "platform/win32/resource_ids.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_screen.h"

namespace gw::win32 {
namespace {

// Without WS_THICKFRAME or WS_MAXIMIZEBOX the user cannot resize the window away from the size
// FitClientArea gives it.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// Finds the design row for a WM_TIMER id by linear search. An id not in kTimers gives null, and
// OnMessage then passes the message on to DefWindowProcW.
const TimerDesign* TimerById(WPARAM id) {
  const auto found = std::find_if(kTimers.begin(), kTimers.end(), [id](const TimerDesign& t) { return t.id == id; });
  return found == kTimers.end() ? nullptr : &*found;
}

std::size_t TimerIndex(Timer timer) { return static_cast<std::size_t>(timer); }

}  // namespace

// The brush is made from background_ in the initializer list, so background_ must stay declared
// before backgroundBrush_ in the class.
MainWindow::MainWindow()
    : background_(GetSysColor(COLOR_BTNFACE)),
      text_(GetSysColor(COLOR_BTNTEXT)),
      backgroundBrush_(CreateSolidBrush(background_)) {
  const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(GW_ICON_ID));
  // Any size will do: FitClientArea gives the window its size and place.
  window_ = MakeWindowOrEnd({kMainClass, 0, nullptr, icon},
                            {"the main window", kMainCaption, kWindowStyle, 0, {0, 0, 200, 150}}, *this);
  // Menus, labels and scroll bar belong to window_, so they are made only after it exists.
  // FitClientArea runs last because the menu bar changes the frame height it measures.
  menus_ = std::make_unique<MenuBar>(window_);
  labels_ = std::make_unique<Labels>(window_);
  CreateScrollBar();
  FitClientArea();
}

MainWindow::~MainWindow() {
  // Labels are freed first, while their parent window still exists, and the brush is deleted only
  // after the window that painted with it is gone.
  labels_.reset();
  DetachHandler(window_);
  DestroyWindow(window_);  // frees the menus in the bar and every timer
  DeleteObject(backgroundBrush_);
}

void MainWindow::CreateScrollBar() {
  const Rect& box = kScrollBar.box;
  scrollBar_ = ControlOrEnd(CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | SBS_HORZ, box.left, box.top,
                                            static_cast<int>(box.Width()), static_cast<int>(box.Height()), window_,
                                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kScrollBar.controlId)),
                                            GetModuleHandleW(nullptr), nullptr),
                            "the scroll bar");
  // Passing FALSE skips redrawing a bar that was just made. The bar starts disabled until
  // SetScrollEnabled turns it on.
  SetScrollRange(scrollBar_, SB_CTL, kScrollBar.minimum, kScrollBar.maximum, FALSE);
  SetScrollPos(scrollBar_, SB_CTL, scrollValue_, FALSE);
  EnableWindow(scrollBar_, FALSE);
}

void MainWindow::FitClientArea() {
  // new outer = outer - client + wanted, whatever the frame and menu bar
  // measure. The menu bar may wrap at the new width, so measure again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    RECT outer;
    RECT client;
    GetWindowRect(window_, &outer);
    GetClientRect(window_, &client);
    // Example: for a 128 x 32 goal, a client of 120 x 10 inside a 136 x 60 outer rect gives a new
    // outer size of 144 x 82. Three tries bound the loop if the menu bar keeps rewrapping.
    if (client.right == kClientSize.width && client.bottom == kClientSize.height) break;
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left - client.right + kClientSize.width,
                 outer.bottom - outer.top - client.bottom + kClientSize.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT outer;
  GetWindowRect(window_, &outer);
  // Moves the window to the top-right corner: x is the screen width less the outer width, and y is
  // 0.
  SetWindowPos(window_, nullptr, GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left), 0, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT MainWindow::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  NoteDisplayMessage(message);
  switch (message) {
    case WM_COMMAND:
      // A menu sends lParam 0 and notification code 0, while accelerators send code 1 and controls
      // send their handle, so those fall through to DefWindowProcW. Choosable then drops commands
      // whose item can no longer be reached.
      if (lParam == 0 && HIWORD(wParam) == 0) {  // from the menu
        if (const auto item = menus_->Choosable(LOWORD(wParam)); item && events_) events_->OnMenu(*item);
        return 0;
      }
      break;
    case WM_TIMER:
      if (const TimerDesign* timer = TimerById(wParam); timer) {
        // A tick already queued when its timer was stopped is dropped.
        if (timerOn_[TimerIndex(timer->timer)] && events_) events_->OnTimer(timer->timer);
        return 0;
      }
      break;
    case WM_HSCROLL:
      // Only this window's own scroll bar is handled here; any other WM_HSCROLL source goes to
      // DefWindowProcW.
      if (reinterpret_cast<HWND>(lParam) == scrollBar_) {
        OnScroll(LOWORD(wParam), HIWORD(wParam));
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC:
      // Returning the background brush makes each static label fill its background with
      // background_.
      return PaintLabel(reinterpret_cast<HDC>(wParam));
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(window, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, backgroundBrush_);
      // A nonzero result tells Windows the background has been erased.
      return 1;
    }
    case WM_CLOSE:
      // The window stays open unless the sink ends it; without a sink, closing does nothing.
      if (events_) events_->OnClose();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT MainWindow::PaintLabel(HDC dc) {
  SetTextColor(dc, text_);
  SetBkColor(dc, background_);
  return reinterpret_cast<LRESULT>(backgroundBrush_);
}

// SetTimer or KillTimer is called only when the state changes, so enabling a running timer twice
// does not restart its interval. timerOn_ is also what WM_TIMER checks before it reports a tick.
void MainWindow::SetTimerEnabled(Timer timer, bool enabled) {
  const TimerDesign& design = kTimers[TimerIndex(timer)];
  bool& on = timerOn_[TimerIndex(timer)];
  if (enabled && !on) SetTimer(window_, design.id, design.intervalMs, nullptr);
  if (!enabled && on) KillTimer(window_, design.id);
  on = enabled;
}

void MainWindow::SetColours(Colour background, Colour text) {
  // A colour is 0x00BBGGRR, as a COLORREF is.
  background_ = static_cast<COLORREF>(background) & 0xFFFFFF;
  text_ = static_cast<COLORREF>(text) & 0xFFFFFF;
  // The new brush is made before the old one is deleted, so backgroundBrush_ never holds a deleted
  // handle. The redraw with RDW_ALLCHILDREN makes every label ask for its colours again.
  HBRUSH old = backgroundBrush_;
  backgroundBrush_ = CreateSolidBrush(background_);
  DeleteObject(old);
  RedrawWindow(window_, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void MainWindow::OnScroll(int request, int thumb) {
  switch (request) {
    case SB_LINELEFT:
      ChangeScrollValue(scrollValue_ - kScrollBar.smallStep);
      break;
    case SB_LINERIGHT:
      ChangeScrollValue(scrollValue_ + kScrollBar.smallStep);
      break;
    case SB_PAGELEFT:
      ChangeScrollValue(scrollValue_ - kScrollBar.largeStep);
      break;
    case SB_PAGERIGHT:
      ChangeScrollValue(scrollValue_ + kScrollBar.largeStep);
      break;
    case SB_LEFT:
      ChangeScrollValue(kScrollBar.minimum);
      break;
    case SB_RIGHT:
      ChangeScrollValue(kScrollBar.maximum);
      break;
    // thumb is the 16-bit position carried by the message; ChangeScrollValue clamps it.
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      ChangeScrollValue(thumb);
      break;
    default:
      break;
  }
}

void MainWindow::ChangeScrollValue(int value) {
  // Example: with range 0..100 and the value at 98, SB_PAGERIGHT asks for 103, which clamps to
  // 100. A further request then equals scrollValue_ and returns before any event is sent.
  value = std::clamp(value, kScrollBar.minimum, kScrollBar.maximum);
  if (value == scrollValue_) return;
  scrollValue_ = value;
  SetScrollPos(scrollBar_, SB_CTL, value, TRUE);
  if (events_) events_->OnScrollChange();
}

// Takes the same path as the user's scrolling, so a changed value is reported to the sink too.
void MainWindow::SetScrollValue(int value) { ChangeScrollValue(value); }

void MainWindow::SetScrollEnabled(bool enabled) { EnableWindow(scrollBar_, enabled ? TRUE : FALSE); }

// The height is read after SetText has laid out the new text.
int MainWindow::ShowExplanation(std::string_view text) {
  labels_->SetText(Label::lblTalk, text);
  return labels_->Height(Label::lblTalk);
}

void MainWindow::GrowWindow(int pixels) {
  RECT outer;
  GetWindowRect(window_, &outer);
  SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top + pixels,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::SetWindowVisible(bool visible) { ShowWindow(window_, visible ? SW_SHOW : SW_HIDE); }

void MainWindow::MakeTopmost() { SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

std::string MainWindow::WindowCaption() {
  // The extra character leaves room for the terminator GetWindowTextW writes; the string is then
  // cut to the count it actually copied.
  std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(window_)) + 1, L'\0');
  caption.resize(static_cast<std::size_t>(GetWindowTextW(window_, caption.data(), static_cast<int>(caption.size()))));
  return Narrow(caption);
}

void MainWindow::ShowMessage(std::string_view text, std::string_view title, MessageIcon icon) {
  const UINT iconStyle = icon == MessageIcon::Warning ? MB_ICONWARNING : MB_ICONINFORMATION;
  MessageBoxW(window_, Widen(text).c_str(), Widen(title).c_str(), MB_OK | iconStyle);
}

void MainWindow::Beep() { MessageBeep(MB_OK); }

// Never returns: ExitProcess ends the process without unwinding, so destructors of objects on the
// stack do not run.
void MainWindow::EndProgram() {
  DestroyWindow(window_);
  ExitProcess(0);
}

void MainWindow::PumpEvents(std::int32_t maxWaitMs) { PumpThreadMessages(maxWaitMs); }

}  // namespace gw::win32
