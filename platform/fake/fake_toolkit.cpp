/*
 * Keeps the main window's state in memory for tests: label texts and heights, menu captions and
 * flags, timers, scroll value, colours and messages, and it logs each write and weight change of
 * lblInfo with its tick. Time is virtual. RunFor calls PumpEvents until the FakeClock reaches the
 * end tick. Each pump first delivers what is due; only when nothing was delivered does it advance
 * the clock to the next scheduled action or timer, capped by the wait, and deliver again. Events
 * go to the WindowEvents given to SetEvents, and with none set they are not delivered anywhere.
 * EndProgram disables every timer and throws ProgramEnded.
 */
#include "platform/fake/fake_toolkit.h"

#include <algorithm>
#include <limits>

#include "platform/ticks.h"

namespace gw::fake {

FakeToolkit::FakeToolkit(FakeClock& clock) : clock_(clock) {
  // Heights start as the design box heights, and a timer's due tick stays unset until
  // SetTimerEnabled turns it on.
  for (const LabelDesign& design : kLabels) Lbl(design.label).height = static_cast<int>(design.box.Height());
  for (const MenuDesign& design : kMenus) Menu(design.item) = {design.caption, design.enabled, design.visible};
  for (const TimerDesign& design : kTimers) {
    timers_[Index(design.timer)].interval = static_cast<std::int32_t>(design.intervalMs);
  }
}

bool FakeToolkit::ChooseMenu(MenuItem item) {
  // A menu that holds items only opens; a command comes from an item without any.
  if (kMenus[MenuIndex(item)].submenu) return false;
  // A choice that Reachable rejects under this enabled-and-visible test returns false and raises
  // no event.
  if (!Reachable(item, [this](MenuItem at) { return MenuEnabled(at) && MenuVisible(at); })) return false;
  if (events_) events_->OnMenu(item);
  return true;
}

void FakeToolkit::UserScroll(int value) {
  // Only the user's scroll is ignored while the bar is disabled; the program's own SetScrollValue
  // still works.
  if (scrollEnabled) SetScrollValue(value);
}

void FakeToolkit::UserClose() {
  if (events_) events_->OnClose();
}

void FakeToolkit::At(std::int32_t tick, std::function<void()> action) {
  scheduled_.push_back({tick, std::move(action)});
}

void FakeToolkit::RunFor(std::int32_t ms) {
  const std::int32_t end = TickAfter(clock_.Now(), ms);
  for (;;) {
    const std::int32_t left = TicksUntil(end, clock_.Now());
    if (left <= 0) return;
    // The wait is capped at the time left, so a pump never moves the clock past `end`.
    PumpEvents(left);
  }
}

void FakeToolkit::SetLabelText(Label label, std::string_view text) {
  Lbl(label).text = text;
  if (label == Label::lblInfo) infoWrites.push_back({std::string(text), clock_.Now()});
}

void FakeToolkit::SetLabelBold(Label label, bool bold) {
  Lbl(label).bold = bold;
  if (label == Label::lblInfo) boldChanges.emplace_back(bold, clock_.Now());
}

void FakeToolkit::SetTimerEnabled(Timer timer, bool enabled) {
  TimerState& t = timers_[Index(timer)];
  // The period restarts only on a change from off to on, so enabling a running timer again does
  // not push back its due tick.
  if (enabled && !t.enabled) t.due = TickAfter(clock_.Now(), t.interval);
  t.enabled = enabled;
}

void FakeToolkit::SetColours(Colour back, Colour text) {
  background = back;
  textColour = text;
}

void FakeToolkit::SetScrollValue(int value) {
  value = std::clamp(value, kScrollBar.minimum, kScrollBar.maximum);
  // When the clamped value is unchanged, no event fires, for example a scroll past the maximum
  // while already at it.
  if (value == scrollValue_) return;
  scrollValue_ = value;
  if (events_) events_->OnScrollChange();
}

int FakeToolkit::ShowExplanation(std::string_view text) {
  // Word wrap at the label's width, as the window would lay it out.
  const LabelDesign& design = kLabels[Index(Label::lblTalk)];
  const auto perLine = static_cast<std::size_t>(design.box.Width() / kTalkCharWidth);
  int lines = 1;
  std::size_t used = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::size_t word = end - start;
    if (used > 0 && used + 1 + word > perLine) {
      ++lines;
      used = word;
    } else {
      used += (used > 0 ? 1 : 0) + word;
    }
    start = end + 1;
  }
  LabelState& talk = Lbl(Label::lblTalk);
  talk.text = text;
  talk.height = lines * static_cast<int>(design.box.Height());
  return talk.height;
}

void FakeToolkit::ShowMessage(std::string_view text, std::string_view title, MessageIcon icon) {
  messages.push_back({std::string(text), std::string(title), icon});
}

void FakeToolkit::EndProgram() {
  ended = true;
  for (TimerState& t : timers_) t.enabled = false;
  throw ProgramEnded();
}

bool FakeToolkit::DeliverDue() {
  const std::int32_t now = clock_.Now();
  auto due = [now](std::int32_t tick) { return TicksUntil(tick, now) <= 0; };
  bool delivered = false;
  // Posted events come before timer events, as in a Windows message queue.
  const auto it = std::find_if(scheduled_.begin(), scheduled_.end(), [&](const Scheduled& s) { return due(s.tick); });
  if (it != scheduled_.end()) {
    const std::function<void()> action = std::move(it->action);
    scheduled_.erase(it);
    action();
    delivered = true;
  }
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    TimerState& t = timers_[i];
    if (!t.enabled || !due(t.due)) continue;
    t.due = TickAfter(clock_.Now(), t.interval);  // a late timer fires once, not once per period missed
    if (events_) events_->OnTimer(static_cast<Timer>(i));
    delivered = true;
  }
  return delivered;
}

std::int32_t FakeToolkit::TimeToNextEvent() const {
  const std::int32_t now = clock_.Now();
  std::int32_t next = std::numeric_limits<std::int32_t>::max();
  auto consider = [&](std::int32_t tick) {
    const std::int32_t left = TicksUntil(tick, now);
    // Overdue events count as zero wait; with nothing pending the result stays at the maximum, and
    // the pump waits the full time allowed.
    next = std::min(next, std::max(left, 0));
  };
  for (const Scheduled& s : scheduled_) consider(s.tick);
  for (const TimerState& t : timers_) {
    if (t.enabled) consider(t.due);
  }
  return next;
}

void FakeToolkit::PumpEvents(std::int32_t maxWaitMs) {
  ++pumps;
  if (DeliverDue() || maxWaitMs <= 0) return;
  clock_.Advance(std::min(maxWaitMs, TimeToNextEvent()));
  DeliverDue();
}

}  // namespace gw::fake
