#pragma once
// A window that looks to the program like the game's browser window: the
// game's title, a toolbar of fixed height, and a render child of the
// browser's class that shows the page 1:1 and takes its clicks.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/window_class.h"
#include "practice_game/command_line.h"
#include "practice_game/practice_game.h"
#include "practice_game/win32/page_renderer.h"

namespace gw::practice {

constexpr int kToolbarHeight = 64;

class PracticeWindow {
 public:
  // The window behaves as the command line asks: its zoom, its summary file
  // and the ways it may misbehave after a restore or when resized.
  PracticeWindow(PracticeGame& game, CommandLine line);
  // Creates and shows the window; the program ends when Windows refuses it.
  void Create(int show);
  void WriteSummary() const;

 private:
  LRESULT OnFrame(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnPage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void PaintToolbar(HDC dc, int width) const;
  void PaintPage(HDC dc);
  void PageChanged();
  void StandUnsettled();

  win32::MemberHandler<PracticeWindow, &PracticeWindow::OnFrame> frameHandler_{*this};
  win32::MemberHandler<PracticeWindow, &PracticeWindow::OnPage> pageHandler_{*this};
  PracticeGame& game_;
  CommandLine line_;
  bool minimized_ = false;
  bool settling_ = false;
  RECT settledRect_{};  // the size an unsettled restore takes back
  bool showingStaleFrame_ = false;
  HWND frame_ = nullptr;
  HWND page_ = nullptr;
  HWND summaryButton_ = nullptr;
  std::unique_ptr<PageRenderer> renderer_;
  std::vector<DWORD> pixels_;  // the page last rendered, as DIB pixels
  DWORD lastTick_ = 0;
};

}  // namespace gw::practice
