#pragma once
// The whole platform in memory, for tests: a virtual desktop and screen, a
// recorded pointer, a key state, a virtual clock, the main window's toolkit
// and files.
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_desktop.h"
#include "platform/fake/fake_files.h"
#include "platform/fake/fake_input.h"
#include "platform/fake/fake_toolkit.h"
#include "platform/platform.h"

namespace gw::fake {

struct FakePlatform {
  FakeClock clock;
  FakeDesktop desktop;
  FakePointer pointer{desktop, clock};
  FakeKeys keys;
  FakeToolkit toolkit{clock};
  FakeFiles files;

  Platform Api() { return {desktop, desktop, pointer, keys, clock, toolkit, files}; }
  // Makes play run, as Start does, without the rest of Start.
  void SetRunning(bool running) { toolkit.SetMenuCaption(MenuItem::mnuStart, running ? "0:00" : "&Start"); }
};

}  // namespace gw::fake
