#include "platform/device_events.h"

#include <algorithm>

#include "platform/ticks.h"

namespace gw {

void DeviceEventLog::Add(DeviceMouseEvent event) {
  if (events_.size() < kDeviceEventsKept) {
    events_.push_back(event);
    return;
  }
  events_[first_] = event;
  first_ = (first_ + 1) % kDeviceEventsKept;
}

void DeviceEventLog::InjectedSent(std::int32_t now) {
  if (unanswered_++ == 0) firstUnanswered_ = now;
}

void DeviceEventLog::InjectedSeen() {
  // Another program's injected input may be heard too: it can only bring
  // the count to nothing sooner, never keep it up.
  if (unanswered_ > 0 && --unanswered_ == 0) firstUnanswered_.reset();
}

std::vector<DeviceMouseEvent> DeviceEventLog::Take() {
  std::rotate(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(first_), events_.end());
  first_ = 0;
  std::vector<DeviceMouseEvent> taken;
  taken.swap(events_);
  return taken;
}

bool DeviceEventLog::WatcherSilent(std::int32_t now) const {
  return firstUnanswered_ && TicksUntil(now, *firstUnanswered_) >= kWatcherAnswerMs;
}

void DeviceEventLog::Clear() {
  events_.clear();
  first_ = 0;
  unanswered_ = 0;
  firstUnanswered_.reset();
}

}  // namespace gw
