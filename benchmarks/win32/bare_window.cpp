// bare-window.exe: the program's main window and nothing behind it, pumping
// its events until it is closed. Its memory and processor time are what Wine
// and the window cost before any of the program's own work.
#include <cstdint>
#include <limits>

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

int main() {
  gw::win32::MainWindow window;
  EndOnClose events(window);
  window.SetEvents(&events);
  window.SetWindowVisible(true);
  for (;;) window.PumpEvents(std::numeric_limits<std::int32_t>::max());
}
