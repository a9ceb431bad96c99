/*
 * Declares MainWindow, which implements the Toolkit interface over one Win32 window and receives
 * that window's messages privately through MessageHandler. Label and menu calls are passed
 * straight to the owned Labels and MenuBar. Timers, scroll position and colours are kept in its
 * own members. Events go out through a WindowEvents pointer, which stays null until SetEvents is
 * called.
 */
#pragma once
// The program's one window, `Main`: its labels, menus, scroll bar and
// timers, and the services around it. Events go to the WindowEvents sink.
#include <array>
#include <memory>

#include <windows.h>

#include "platform/main_window_design.h"
#include "platform/platform.h"
#include "platform/win32/labels.h"
#include "platform/win32/menu_bar.h"
#include "platform/win32/window_class.h"

namespace gw::win32 {

inline constexpr char kMainClass[] = "GemwrightMain";

class MainWindow : public Toolkit, private MessageHandler {
 public:
  // Creates the window hidden, with a 128 x 32 client area, at the screen's
  // top-right corner.
  MainWindow();
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // The sink is not owned. Messages that arrive while it is null are handled without being
  // reported.
  void SetEvents(WindowEvents* events) { events_ = events; }
  HWND Handle() const { return window_; }

  std::string LabelText(Label label) override { return labels_->Text(label); }
  void SetLabelText(Label label, std::string_view text) override { labels_->SetText(label, text); }
  void SetLabelBold(Label label, bool bold) override { labels_->SetBold(label, bold); }

  std::string MenuCaption(MenuItem item) override { return menus_->Caption(item); }
  void SetMenuCaption(MenuItem item, std::string_view caption) override { menus_->SetCaption(item, caption); }
  void SetMenuEnabled(MenuItem item, bool enabled) override { menus_->SetEnabled(item, enabled); }
  void SetMenuVisible(MenuItem item, bool visible) override { menus_->SetVisible(item, visible); }

  void SetTimerEnabled(Timer timer, bool enabled) override;
  void SetColours(Colour background, Colour text) override;

  int ScrollValue() override { return scrollValue_; }
  void SetScrollValue(int value) override;
  void SetScrollEnabled(bool enabled) override;

  int ShowExplanation(std::string_view text) override;
  int LabelHeight(Label label) override { return labels_->Height(label); }
  void GrowWindow(int pixels) override;
  void SetWindowVisible(bool visible) override;
  void MakeTopmost() override;
  std::string WindowCaption() override;

  void ShowMessage(std::string_view text, std::string_view title, MessageIcon icon) override;
  void Beep() override;
  [[noreturn]] void EndProgram() override;
  void PumpEvents(std::int32_t maxWaitMs) override;

 private:
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void CreateScrollBar();
  void FitClientArea();
  void OnScroll(int request, int thumb);
  void ChangeScrollValue(int value);  // reports a change
  LRESULT PaintLabel(HDC dc);

  HWND window_ = nullptr;
  HWND scrollBar_ = nullptr;
  // Held by pointer so they can be made after window_ exists and freed before it is destroyed.
  std::unique_ptr<MenuBar> menus_;
  std::unique_ptr<Labels> labels_;
  WindowEvents* events_ = nullptr;
  int scrollValue_ = kScrollBar.minimum;
  // One flag per kTimers row, indexed by the Timer's numeric value as kTimers is, and all false at
  // start.
  std::array<bool, kTimers.size()> timerOn_{};
  // Set from the system button colours until SetColours replaces them. It is declared before
  // backgroundBrush_, which the constructor makes from background_.
  COLORREF background_;
  COLORREF text_;
  HBRUSH backgroundBrush_;
};

}  // namespace gw::win32
