#pragma once
// Renders the page away from the window's thread. A render takes a tenth of
// a second or more; the window must meanwhile keep answering its input, or
// under Wine the pointer moves of earlier clicks reach the desktop late,
// while the next click is being made, and that click lands where the pointer
// was before.
#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "practice_game/practice_game.h"

namespace gw::practice {

class PageRenderer {
 public:
  // Posts `done` to `window` whenever a newer page is ready.
  PageRenderer(HWND window, UINT done);
  ~PageRenderer();
  PageRenderer(const PageRenderer&) = delete;
  PageRenderer& operator=(const PageRenderer&) = delete;

  // Renders this page next; a page still waiting is dropped for it.
  void Request(const PageState& page);
  // The latest rendered page as 32-bit top-down DIB pixels (0x00RRGGBB);
  // empty before the first.
  std::vector<DWORD> Latest();

 private:
  void Run();

  HWND window_;
  UINT done_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<PageState> waiting_;
  std::vector<DWORD> latest_;
  bool ending_ = false;
  std::thread worker_;
};

}  // namespace gw::practice
