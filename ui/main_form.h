#pragma once
// The main window's behaviour, apart from how it is drawn: start-up, the
// menu commands, the timers and shutdown. The toolkit calls it with the
// window's events.
#include <memory>

#include "driver/driver_state.h"
#include "platform/platform.h"

namespace gw {

class RandomSource;

class MainForm final : public WindowEvents {
 public:
  MainForm(const Platform& platform, RandomSource& random);
  ~MainForm() override;
  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;

  // The start-up sequence, run when the window is first shown.
  void Form_Load();

  void OnMenu(MenuItem item) override;
  void OnTimer(Timer timer) override;
  void OnScrollChange() override;
  void OnClose() override;

  // The play driver's state, for a look from outside.
  const DriverState& PlayState() const;

 private:
  struct State;
  const Platform& platform_;
  RandomSource& random_;
  std::unique_ptr<State> state_;
};

}  // namespace gw
