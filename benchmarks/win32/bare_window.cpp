// bare-window.exe [--timers]: the program's main window and nothing behind
// it, pumping its events until it is closed. Its memory and processor time
// are what Wine and the window cost before any of the program's own work.
// With --timers the window runs the three timers of play (100, 1000 and
// 50 ms), whose ticks do nothing: the least that waking for them costs.
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string_view>

#include "platform/win32/main_window.h"

namespace {

class EndOnClose final : public gw::WindowEvents {
 public:
  explicit EndOnClose(gw::Toolkit& window) : window_(window) {}
  void OnMenu(gw::MenuItem) override {}
  void OnTimer(gw::Timer) override {}
  void OnScrollChange() override {}
  void OnClose() override { window_.EndProgram(); }

 private:
  gw::Toolkit& window_;
};

}  // namespace

int main(int argc, char** argv) {
  const bool timers = argc == 2 && std::string_view(argv[1]) == "--timers";
  if (argc > 1 && !timers) {
    std::fprintf(stderr, "usage: bare-window [--timers]\n");
    return 2;
  }
  gw::win32::MainWindow window;
  EndOnClose events(window);
  window.SetEvents(&events);
  window.SetWindowVisible(true);
  if (timers) {
    for (const gw::Timer timer : {gw::Timer::Timer1, gw::Timer::Timer3, gw::Timer::Timer4}) {
      window.SetTimerEnabled(timer, true);
    }
  }
  for (;;) window.PumpEvents(std::numeric_limits<std::int32_t>::max());
}
