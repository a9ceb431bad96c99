// gemwright-spin.exe: gemwright.exe whose waits spin instead of sleeping,
// to measure what a busy wait would cost beside the program's own.
#include <windows.h>

#include <cstdint>

#include "ui/win32/gemwright_program.h"

namespace {

class SpinningWindow final : public gw::win32::MainWindow {
 public:
  // Handles what is pending and returns at once: every wait of the program
  // becomes a loop that looks at the clock and the message queue.
  void PumpEvents(std::int32_t) override { MainWindow::PumpEvents(0); }
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return gw::win32::RunGemwright<SpinningWindow>(); }
