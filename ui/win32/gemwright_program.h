#pragma once
// The program's start: the platform objects, the main window and its logic,
// and the message loop. The program ends inside an event, through
// EndProgram. `Window` is the main window's class: MainWindow, or a
// benchmark's variant of it.
#include <cstdint>
#include <limits>

#include "engine/random.h"
#include "platform/files/std_files.h"
#include "platform/running_copy.h"
#include "platform/win32/main_window.h"
#include "platform/win32/program_folder.h"
#include "platform/win32/single_instance.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_input.h"
#include "platform/win32/win32_screen.h"
#include "platform/win32/win32_windows.h"
#include "platform/win32/window_class.h"
#include "ui/main_form.h"

namespace gw::win32 {

template <class Window>
int RunGemwright() {
  // A second copy touches no window, file or setting of its own.
  SingleInstance instance;
  if (!instance.IsFirst()) {
    switch (instance.ShowRunningCopy()) {
      case SingleInstance::RunningCopy::Shown:
        return 0;
      case SingleInstance::RunningCopy::WithoutWindow:
        EndProgramWith(NoRunningWindowMessage());
      case SingleInstance::RunningCopy::Ending:
        break;
    }
  }
  Win32Windows windows;
  Win32Screen screen;
  Win32Pointer pointer;
  Win32Keys keys;
  Win32Clock clock;
  Window window;
  StdFiles files(ExecutableFolder());
  const Platform platform{windows, screen, pointer, keys, clock, window, files};

  UniformRandom random;
  MainForm form(platform, random);
  window.SetEvents(&form);
  instance.Publish(window.Handle());
  window.SetWindowVisible(true);
  form.Form_Load();
  for (;;) window.PumpEvents(std::numeric_limits<std::int32_t>::max());
}

}  // namespace gw::win32
