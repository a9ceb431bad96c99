#pragma once
// The main window in memory: texts, captions, states and timers, with a
// pump that lets virtual time pass and fires what falls due.
#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/fake/fake_clock.h"
#include "platform/main_window_design.h"
#include "platform/platform.h"

namespace gw::fake {

// Thrown by EndProgram: the program has ended, nothing after it runs.
struct ProgramEnded : std::runtime_error {
  ProgramEnded() : std::runtime_error("program ended") {}
};

struct FakeMessage {
  std::string text;
  std::string title;
  MessageIcon icon;
};

class FakeToolkit final : public Toolkit {
 public:
  explicit FakeToolkit(FakeClock& clock);

  void SetEvents(WindowEvents* events) { events_ = events; }

  // A user's actions, delivered as the real window would deliver them.
  // Choosing a menu item works only when it and its menus are enabled and shown
  // and it holds no items of its own.
  bool ChooseMenu(MenuItem item);
  void UserScroll(int value);
  void UserClose();

  // Runs `action` as a window event at the first pump at or after `tick`.
  void At(std::int32_t tick, std::function<void()> action);
  // The message loop: pumps until `ms` of virtual time have passed.
  void RunFor(std::int32_t ms);

  bool MenuEnabled(MenuItem item) const { return Menu(item).enabled; }
  bool MenuVisible(MenuItem item) const { return Menu(item).visible; }
  bool LabelBold(Label label) const { return Lbl(label).bold; }
  bool TimerEnabled(Timer timer) const { return timers_[Index(timer)].enabled; }

  // Every text written to lblInfo, with its tick, and every change of its weight.
  struct LabelWrite {
    std::string text;
    std::int32_t tick;
  };
  std::vector<LabelWrite> infoWrites;
  std::vector<std::pair<bool, std::int32_t>> boldChanges;

  Colour background = 0;
  Colour textColour = 0;
  bool scrollEnabled = false;
  int windowHeight = kOuterHeight;
  bool windowVisible = true;
  bool topmost = false;
  int beeps = 0;
  int pumps = 0;
  bool ended = false;
  std::string caption = kMainCaption;
  std::vector<FakeMessage> messages;

  // Toolkit
  std::string LabelText(Label label) override { return Lbl(label).text; }
  void SetLabelText(Label label, std::string_view text) override;
  void SetLabelBold(Label label, bool bold) override;
  std::string MenuCaption(MenuItem item) override { return Menu(item).caption; }
  void SetMenuCaption(MenuItem item, std::string_view caption) override { Menu(item).caption = caption; }
  void SetMenuEnabled(MenuItem item, bool enabled) override { Menu(item).enabled = enabled; }
  void SetMenuVisible(MenuItem item, bool visible) override { Menu(item).visible = visible; }
  void SetTimerEnabled(Timer timer, bool enabled) override;
  void SetColours(Colour back, Colour text) override;
  int ScrollValue() override { return scrollValue_; }
  void SetScrollValue(int value) override;
  void SetScrollEnabled(bool enabled) override { scrollEnabled = enabled; }
  int ShowExplanation(std::string_view text) override;
  int LabelHeight(Label label) override { return Lbl(label).height; }
  void GrowWindow(int pixels) override { windowHeight += pixels; }
  void SetWindowVisible(bool visible) override { windowVisible = visible; }
  void MakeTopmost() override { topmost = true; }
  std::string WindowCaption() override { return caption; }
  void ShowMessage(std::string_view text, std::string_view title, MessageIcon icon) override;
  void Beep() override { ++beeps; }
  void EndProgram() override;
  void PumpEvents(std::int32_t maxWaitMs) override;

 private:
  struct LabelState {
    std::string text;
    bool bold = false;
    int height = 0;
  };
  struct MenuState {
    std::string caption;
    bool enabled = true;
    bool visible = true;
  };
  struct TimerState {
    std::int32_t interval = 0;
    bool enabled = false;
    std::int32_t due = 0;
  };
  struct Scheduled {
    std::int32_t tick;
    std::function<void()> action;
  };

  static std::size_t Index(auto id) { return static_cast<std::size_t>(id); }
  LabelState& Lbl(Label label) { return labels_[Index(label)]; }
  const LabelState& Lbl(Label label) const { return labels_[Index(label)]; }
  MenuState& Menu(MenuItem item) { return menus_[Index(item)]; }
  const MenuState& Menu(MenuItem item) const { return menus_[Index(item)]; }
  bool DeliverDue();
  std::int32_t TimeToNextEvent() const;

  FakeClock& clock_;
  WindowEvents* events_ = nullptr;
  std::array<LabelState, kLabels.size()> labels_;
  std::array<MenuState, kMenus.size()> menus_;
  std::array<TimerState, kTimers.size()> timers_;
  std::vector<Scheduled> scheduled_;
  int scrollValue_ = kScrollBar.minimum;
};

}  // namespace gw::fake
