#include "platform/fake/fake_toolkit.h"

#include <algorithm>
#include <limits>

namespace gw::fake {

namespace {

// The menu that holds each item, for reachability: nothing under a disabled
// or hidden menu can be chosen.
constexpr std::array<int, 11> kParent = {
    -1,  // mnuOptions
    0,   // mnuGame
    1,   // mnuSpeed
    0,   // mnuSnoozy
    3,   // mnuFrequency
    3,   // mnuDuration
    0,   // mnuPicture
    0,   // mnuAbout
    0,   // mnuQuit
    -1,  // mnuStart
    -1,  // mnuSave
};

// Average character width and line height of the explanation label's font.
constexpr int kTalkWidth = 120;
constexpr int kCharWidth = 5;
constexpr int kLineHeight = 13;

// Tick arithmetic wraps like the counter.
std::int32_t After(std::int32_t tick, std::int32_t ms) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(tick) + static_cast<std::uint32_t>(ms));
}
std::int32_t Until(std::int32_t tick, std::int32_t now) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(tick) - static_cast<std::uint32_t>(now));
}

}  // namespace

FakeToolkit::FakeToolkit(FakeClock& clock) : clock_(clock) {
  const char* captions[] = {"&Options", "&Game",  "&Speed", "&Snoozy", "&Frequency", "&Duration",
                            "&Picture", "&About", "&Quit",  "&Start",  "&Save"};
  for (std::size_t i = 0; i < menus_.size(); ++i) menus_[i].caption = captions[i];
  Menu(MenuItem::mnuOptions).enabled = false;
  Menu(MenuItem::mnuStart).enabled = false;
  Menu(MenuItem::mnuSave).visible = false;
  Lbl(Label::lblInfo).height = 16;
  Lbl(Label::lblOption).height = 15;
  Lbl(Label::lblTalk).height = 13;
  timers_[Index(Timer::Timer1)].interval = 100;
  timers_[Index(Timer::Timer3)].interval = 1000;
  timers_[Index(Timer::Timer4)].interval = 50;
}

bool FakeToolkit::ChooseMenu(MenuItem item) {
  // A menu that holds items only opens; a command comes from an item without any.
  if (std::find(kParent.begin(), kParent.end(), static_cast<int>(item)) != kParent.end()) return false;
  for (int i = static_cast<int>(item); i >= 0; i = kParent[static_cast<std::size_t>(i)]) {
    const MenuState& menu = menus_[static_cast<std::size_t>(i)];
    if (!menu.enabled || !menu.visible) return false;
  }
  if (events_) events_->OnMenu(item);
  return true;
}

void FakeToolkit::UserScroll(int value) {
  if (scrollEnabled) SetScrollValue(value);
}

void FakeToolkit::UserClose() {
  if (events_) events_->OnClose();
}

void FakeToolkit::At(std::int32_t tick, std::function<void()> action) {
  scheduled_.push_back({tick, std::move(action)});
}

void FakeToolkit::RunFor(std::int32_t ms) {
  const std::int32_t end = After(clock_.Now(), ms);
  for (;;) {
    const std::int32_t left = Until(end, clock_.Now());
    if (left <= 0) return;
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
  if (enabled && !t.enabled) t.due = After(clock_.Now(), t.interval);
  t.enabled = enabled;
}

void FakeToolkit::SetColours(Colour back, Colour text) {
  background = back;
  textColour = text;
}

void FakeToolkit::SetScrollValue(int value) {
  value = std::clamp(value, 0, 100);
  if (value == scrollValue_) return;
  scrollValue_ = value;
  if (events_) events_->OnScrollChange();
}

int FakeToolkit::ShowExplanation(std::string_view text) {
  // Word wrap at the label's width, as the window would lay it out.
  const std::size_t perLine = kTalkWidth / kCharWidth;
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
  talk.height = lines * kLineHeight;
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
  auto due = [now](std::int32_t tick) {
    return Until(tick, now) <= 0;
  };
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
    t.due = After(clock_.Now(), t.interval);  // a late timer fires once, not once per period missed
    if (events_) events_->OnTimer(static_cast<Timer>(i));
    delivered = true;
  }
  return delivered;
}

std::int32_t FakeToolkit::TimeToNextEvent() const {
  const std::int32_t now = clock_.Now();
  std::int32_t next = std::numeric_limits<std::int32_t>::max();
  auto consider = [&](std::int32_t tick) {
    const std::int32_t left = Until(tick, now);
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
