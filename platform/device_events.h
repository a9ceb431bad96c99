#pragma once
// What the system reports of the mouse device while the program watches it:
// the user's moves and buttons, kept until the program looks. The program's
// own clicks are reported as injected; a watcher that no longer hears of them
// has been dropped by the system (Windows drops a low-level hook that was
// slow to answer, without a word) and must be put back.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/platform.h"

namespace gw {

// How long the system may take to report the program's own click before the
// watcher counts as dropped.
inline constexpr std::int32_t kWatcherAnswerMs = 2000;
// The reports kept between two looks; the oldest go first. A look comes at
// least every play tick, so only a long stall fills it.
inline constexpr std::size_t kDeviceEventsKept = 256;

class DeviceEventLog {
 public:
  // A move or button of the device.
  void Add(DeviceMouseEvent event);
  // The program injected a button event; the watcher should hear of it.
  void InjectedSent(std::int32_t now);
  // The watcher heard of an injected button event.
  void InjectedSeen();
  // The reports since the last call, oldest first.
  std::vector<DeviceMouseEvent> Take();
  // The program's own button events have gone unreported for
  // kWatcherAnswerMs: the watcher is no longer called.
  bool WatcherSilent(std::int32_t now) const;
  // Forgets everything, as when the watcher is put back.
  void Clear();

 private:
  std::vector<DeviceMouseEvent> events_;
  std::size_t first_ = 0;  // the oldest report once the log is full
  std::int64_t unanswered_ = 0;
  std::optional<std::int32_t> firstUnanswered_;
};

}  // namespace gw
