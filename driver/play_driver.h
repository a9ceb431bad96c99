#pragma once
// The timers that drive play: the play tick, the play clock and the stop
// key, and the start/stop menu item that is both control and running state.
#include "driver/driver_state.h"
#include "engine/random.h"
#include "engine/screen_copy.h"
#include "engine/turn.h"
#include "platform/platform.h"
#include "settings/settings_text.h"

namespace gw {

inline constexpr Point kStartPointerOffset{82, 98};
// How long a game newly in view must stand still before it is played: a
// window restored or uncovered may show its old picture until it repaints,
// which a busy machine can put off well past a play tick.
inline constexpr std::int32_t kFreshPixelsMs = 300;
// Looks in a row that find the game somewhere new before it is played anyway.
inline constexpr int kFreshPixelsLooks = 3;

class PlayDriver {
 public:
  PlayDriver(const Platform& platform, RandomSource& random, const Settings& settings)
      : platform_(platform), random_(random), settings_(settings) {}

  void Timer1_Timer();  // the play tick
  void Timer3_Timer();  // the play clock
  void Timer4_Timer();  // the stop key
  void mnuStart_Click();

  DriverState& State() { return state_; }
  const DriverState& State() const { return state_; }

 private:
  void Start();
  void Stop();
  void Tick();
  bool GameNewlyInView(const std::optional<LocatedGame>& game);

  const Platform& platform_;
  RandomSource& random_;
  const Settings& settings_;
  DriverState state_;
  ScreenCopy picBack_;
  PlayMemory memory_;
  bool tickUnderWay_ = false;
};

}  // namespace gw
