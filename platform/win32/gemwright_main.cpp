// gemwright.exe: the platform objects, the main window and its logic, and
// the message loop. The program ends inside an event, through EndProgram.
#include <windows.h>

#include <cstdint>
#include <limits>

#include "engine/random.h"
#include "platform/std_files.h"
#include "platform/win32/main_window.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/single_instance.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_input.h"
#include "platform/win32/win32_screen.h"
#include "platform/win32/win32_windows.h"
#include "ui/main_form.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // A second copy touches no window, file or setting of its own.
  gw::win32::SingleInstance instance;
  if (!instance.IsFirst() && instance.ShowRunningCopy()) return 0;
  gw::win32::Win32Windows windows;
  gw::win32::Win32Screen screen;
  gw::win32::Win32Pointer pointer;
  gw::win32::Win32Keys keys;
  gw::win32::Win32Clock clock;
  gw::win32::MainWindow window;
  gw::StdFiles files(gw::win32::ExecutableFolder());
  const gw::Platform platform{windows, screen, pointer, keys, clock, window, files};

  gw::UniformRandom random;
  gw::MainForm form(platform, random);
  window.SetEvents(&form);
  instance.Publish(window.Handle());
  window.SetWindowVisible(true);
  form.Form_Load();
  for (;;) window.PumpEvents(std::numeric_limits<std::int32_t>::max());
}
