// The main window as the program drives it: menu captions and which items a
// user can reach, label texts and heights, the scroll bar's range, timers.
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/ticks.h"
#include "tests/contract/contract_test.h"
#include "tests/contract/toolkit_world.h"

namespace gw::contract {
namespace {

// Milliseconds from one tick to a later one, across the counter's wrap.
std::int32_t Elapsed(std::int32_t from, std::int32_t to) { return TicksUntil(to, from); }

struct Recorder final : WindowEvents {
  void OnMenu(MenuItem item) override { menus.push_back(item); }
  void OnTimer(Timer timer) override { timers.emplace_back(timer, world->Now()); }
  void OnScrollChange() override { ++scrollChanges; }
  void OnClose() override {}

  ToolkitWorld* world = nullptr;
  std::vector<MenuItem> menus;
  std::vector<std::pair<Timer, std::int32_t>> timers;
  int scrollChanges = 0;
};

class ToolkitContract : public testing::Test {
 protected:
  void SetUp() override {
    world = MakeToolkitWorld();
    if (!world) return;
    events.world = world.get();
    world->SetEvents(&events);
  }
  void TearDown() override {
    if (world) world->SetEvents(nullptr);
  }

  // Handles the window's events for `ms` by its tick counter.
  void PumpFor(std::int32_t ms) {
    const std::int32_t start = world->Now();
    for (std::int32_t elapsed = 0; elapsed < ms; elapsed = Elapsed(start, world->Now())) {
      world->Window().PumpEvents(ms - elapsed);
    }
  }

  std::unique_ptr<ToolkitWorld> world;
  Recorder events;
};

template <class Case>
class ToolkitContractTable : public ToolkitContract, public testing::WithParamInterface<Case> {};

// The menus as designed, before the program changes them.
struct CaptionCase {
  const char* name;
  MenuItem item;
  const char* caption;
};
void PrintTo(const CaptionCase& c, std::ostream* out) { *out << c.name; }

const CaptionCase kCaptionCases[] = {
    {"mnuOptions", MenuItem::mnuOptions, "&Options"},
    {"mnuGame", MenuItem::mnuGame, "&Game"},
    {"mnuSpeed", MenuItem::mnuSpeed, "&Speed"},
    {"mnuSnoozy", MenuItem::mnuSnoozy, "&Snoozy"},
    {"mnuFrequency", MenuItem::mnuFrequency, "&Frequency"},
    {"mnuDuration", MenuItem::mnuDuration, "&Duration"},
    {"mnuPicture", MenuItem::mnuPicture, "&Picture"},
    {"mnuAbout", MenuItem::mnuAbout, "&About"},
    {"mnuQuit", MenuItem::mnuQuit, "&Quit"},
    {"mnuStart", MenuItem::mnuStart, "&Start"},
    {"mnuSave", MenuItem::mnuSave, "&Save"},
};

using CaptionContract = ToolkitContractTable<CaptionCase>;

TEST_P(CaptionContract, StartsAsDesignedAndReadsBackWhatWasSet) {
  const CaptionCase& c = GetParam();
  EXPECT_EQ(world->Window().MenuCaption(c.item), c.caption);
  world->Window().SetMenuVisible(c.item, true);
  EXPECT_EQ(world->ShownCaption(c.item), c.caption);
  const char* const kept = "Gr\xC3\xBC\xC3\x9F &dich";
  for (const char* caption : {"", "Speed  95", "Frequency  1:02:03", "12:34", kept}) {
    world->Window().SetMenuCaption(c.item, caption);
    EXPECT_EQ(world->Window().MenuCaption(c.item), caption);
    EXPECT_EQ(world->ShownCaption(c.item), caption);
  }
  // Hidden, the item is out of its menu; shown again, it has its caption back.
  world->Window().SetMenuVisible(c.item, false);
  EXPECT_EQ(world->ShownCaption(c.item), std::nullopt);
  EXPECT_EQ(world->Window().MenuCaption(c.item), kept);
  world->Window().SetMenuVisible(c.item, true);
  EXPECT_EQ(world->Window().MenuCaption(c.item), kept);
  EXPECT_EQ(world->ShownCaption(c.item), kept);
}

INSTANTIATE_TEST_SUITE_P(Menus, CaptionContract, testing::ValuesIn(kCaptionCases), kCaseName);

// Changes to the menus, then the item the user chooses: it reaches the
// program only when it and every menu above it are enabled and shown, and it
// is a command, not a submenu.
enum class Change { Enable, Disable, Show, Hide };
struct MenuChange {
  MenuItem item;
  Change change;
};

struct ReachCase {
  const char* name;
  std::vector<MenuChange> changes;
  MenuItem chosen;
  bool delivered;
};
void PrintTo(const ReachCase& c, std::ostream* out) { *out << c.name; }

const ReachCase kReachCases[] = {
    {"StartDisabledAtFirst", {}, MenuItem::mnuStart, false},
    {"InsideOptionsDisabledAtFirst", {}, MenuItem::mnuAbout, false},
    {"SaveHiddenAtFirst", {}, MenuItem::mnuSave, false},
    {"StartOnceEnabled", {{MenuItem::mnuStart, Change::Enable}}, MenuItem::mnuStart, true},
    {"AboutOnceOptionsEnabled", {{MenuItem::mnuOptions, Change::Enable}}, MenuItem::mnuAbout, true},
    {"SpeedTwoMenusDown", {{MenuItem::mnuOptions, Change::Enable}}, MenuItem::mnuSpeed, true},
    {"SaveOnceShown", {{MenuItem::mnuSave, Change::Show}}, MenuItem::mnuSave, true},
    {"UnderADisabledSubmenu",
     {{MenuItem::mnuOptions, Change::Enable}, {MenuItem::mnuSnoozy, Change::Disable}},
     MenuItem::mnuFrequency,
     false},
    {"UnderAHiddenSubmenu",
     {{MenuItem::mnuOptions, Change::Enable}, {MenuItem::mnuGame, Change::Hide}},
     MenuItem::mnuSpeed,
     false},
    {"UnderAHiddenMenu",
     {{MenuItem::mnuOptions, Change::Enable}, {MenuItem::mnuOptions, Change::Hide}},
     MenuItem::mnuQuit,
     false},
    {"ASubmenuIsNoCommand", {{MenuItem::mnuOptions, Change::Enable}}, MenuItem::mnuSnoozy, false},
    {"AMenuOnTheBarIsNoCommand", {{MenuItem::mnuOptions, Change::Enable}}, MenuItem::mnuOptions, false},
    {"DisabledItem",
     {{MenuItem::mnuOptions, Change::Enable}, {MenuItem::mnuPicture, Change::Disable}},
     MenuItem::mnuPicture,
     false},
    {"HiddenItem",
     {{MenuItem::mnuOptions, Change::Enable}, {MenuItem::mnuQuit, Change::Hide}},
     MenuItem::mnuQuit,
     false},
    {"ShownAgain",
     {{MenuItem::mnuOptions, Change::Enable}, {MenuItem::mnuQuit, Change::Hide}, {MenuItem::mnuQuit, Change::Show}},
     MenuItem::mnuQuit,
     true},
    {"EnabledButHidden",
     {{MenuItem::mnuStart, Change::Enable}, {MenuItem::mnuStart, Change::Hide}},
     MenuItem::mnuStart,
     false},
    {"EnabledAgain",
     {{MenuItem::mnuStart, Change::Enable},
      {MenuItem::mnuStart, Change::Disable},
      {MenuItem::mnuStart, Change::Enable}},
     MenuItem::mnuStart,
     true},
};

using ReachContract = ToolkitContractTable<ReachCase>;

TEST_P(ReachContract, OnlyWhatAUserCouldChooseReachesTheProgram) {
  const ReachCase& c = GetParam();
  for (const MenuChange& change : c.changes) {
    const bool on = change.change == Change::Enable || change.change == Change::Show;
    if (change.change == Change::Enable || change.change == Change::Disable) {
      world->Window().SetMenuEnabled(change.item, on);
    } else {
      world->Window().SetMenuVisible(change.item, on);
    }
  }
  world->Choose(c.chosen);
  EXPECT_EQ(events.menus, c.delivered ? std::vector{c.chosen} : std::vector<MenuItem>{});
}

INSTANTIATE_TEST_SUITE_P(Menus, ReachContract, testing::ValuesIn(kReachCases), kCaseName);

// Each label: its height at design, texts read back exactly, and one height
// for every text of one line. That height is a line of the label's font,
// which under Wine's stand-in fonts is a pixel less than at design.
struct LabelCase {
  const char* name;
  Label label;
  int designHeight;
};
void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.name; }

const LabelCase kLabelCases[] = {
    {"lblInfo", Label::lblInfo, 16},
    {"lblOption", Label::lblOption, 15},
    {"lblTalk", Label::lblTalk, 13},
};

using LabelContract = ToolkitContractTable<LabelCase>;

TEST_P(LabelContract, HasItsDesignHeightAndOneHeightForALineOfText) {
  const LabelCase& c = GetParam();
  EXPECT_EQ(world->Window().LabelHeight(c.label), c.designHeight);
  world->Window().SetLabelText(c.label, "Paused");
  const int oneLine = world->Window().LabelHeight(c.label);
  for (const char* text : {"Click Start to begin", "", "Gr\xC3\xBC\xC3\x9F & Co", "Speed  95"}) {
    world->Window().SetLabelText(c.label, text);
    EXPECT_EQ(world->Window().LabelText(c.label), text);
    EXPECT_EQ(world->ShownLabelText(c.label), text);
    EXPECT_EQ(world->Window().LabelHeight(c.label), oneLine) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Labels, LabelContract, testing::ValuesIn(kLabelCases), kCaseName);

// An explanation wraps at the label's width: its height is whole lines, one
// for a short text and more for a long one, and the label keeps it.
TEST_F(ToolkitContract, AnExplanationTakesWholeLinesAndTheLabelKeepsItsHeight) {
  const int oneLine = world->Window().ShowExplanation("Snoozes pause play.");
  EXPECT_EQ(world->Window().LabelHeight(Label::lblTalk), oneLine);
  EXPECT_EQ(world->Window().LabelText(Label::lblTalk), "Snoozes pause play.");
  EXPECT_GT(oneLine, 0);
  const std::string longText =
      "Frequency sets how often Gemwright takes a snooze, a pause in play that makes it look less like a "
      "program and more like a person who plays for a while and then looks away.";
  const int several = world->Window().ShowExplanation(longText);
  EXPECT_EQ(world->Window().LabelHeight(Label::lblTalk), several);
  EXPECT_GE(several, 3 * oneLine);
  EXPECT_EQ(several % oneLine, 0) << several << " over lines of " << oneLine;
  EXPECT_EQ(world->Window().ShowExplanation("Snoozes pause play."), oneLine);
}

TEST_F(ToolkitContract, TheWindowCaption) { EXPECT_EQ(world->Window().WindowCaption(), "Gemwright"); }

// Values set by the program: clamped to the scroll bar's range, a change
// reported once.
struct ScrollCase {
  const char* name;
  int set;
  int value;
  int reported;
};
void PrintTo(const ScrollCase& c, std::ostream* out) { *out << c.name; }

const ScrollCase kScrollCases[] = {
    {"Inside", 40, 40, 1},       {"Maximum", 100, 100, 1}, {"AboveTheRange", 150, 100, 1},
    {"BelowTheRange", -5, 0, 0}, {"Unchanged", 0, 0, 0},
};

using ScrollContract = ToolkitContractTable<ScrollCase>;

TEST_P(ScrollContract, ClampsToTheRangeAndReportsAChange) {
  const ScrollCase& c = GetParam();
  EXPECT_EQ(world->Window().ScrollValue(), 0);
  world->Window().SetScrollValue(c.set);
  EXPECT_EQ(world->Window().ScrollValue(), c.value);
  EXPECT_EQ(events.scrollChanges, c.reported);
}

INSTANTIATE_TEST_SUITE_P(Values, ScrollContract, testing::ValuesIn(kScrollCases), kCaseName);

// A timer switched on and off, then left to run for three of its intervals:
// it fires about once an interval while on (a real desktop may be a little
// late, never ahead of the schedule), not at all while off, and the others
// stay quiet.
struct TimerCase {
  const char* name;
  Timer timer;
  std::int32_t intervalMs;
  std::vector<bool> switches;
  bool fires;
};
void PrintTo(const TimerCase& c, std::ostream* out) { *out << c.name; }

const TimerCase kTimerCases[] = {
    {"Timer1Fires", Timer::Timer1, 100, {true}, true},
    {"Timer3Fires", Timer::Timer3, 1000, {true}, true},
    {"Timer4Fires", Timer::Timer4, 50, {true}, true},
    {"Timer1Disabled", Timer::Timer1, 100, {true, false}, false},
    {"Timer4NeverEnabled", Timer::Timer4, 50, {false}, false},
    {"Timer1ReEnabled", Timer::Timer1, 100, {true, false, true}, true},
    {"Timer4EnabledTwice", Timer::Timer4, 50, {true, true}, true},
};

using TimerContract = ToolkitContractTable<TimerCase>;

TEST_P(TimerContract, FiresOnItsIntervalOnlyWhileEnabled) {
  const TimerCase& c = GetParam();
  for (const bool on : c.switches) world->Window().SetTimerEnabled(c.timer, on);
  const std::int32_t start = world->Now();
  PumpFor(3 * c.intervalMs);
  world->Window().SetTimerEnabled(c.timer, false);
  for (const auto& [timer, at] : events.timers) EXPECT_EQ(timer, c.timer);
  if (!c.fires) {
    EXPECT_TRUE(events.timers.empty());
    return;
  }
  ASSERT_GE(events.timers.size(), 2u);
  EXPECT_LE(events.timers.size(), 3u);
  // The n-th firing keeps the timer's schedule: a late one may be followed
  // by one that comes sooner, but none runs ahead of it.
  for (std::size_t n = 1; n <= events.timers.size(); ++n) {
    EXPECT_GE(Elapsed(start, events.timers[n - 1].second), static_cast<std::int32_t>(n) * c.intervalMs * 9 / 10)
        << "firing " << n << " came early";
  }
}

INSTANTIATE_TEST_SUITE_P(Timers, TimerContract, testing::ValuesIn(kTimerCases), kCaseName);

}  // namespace
}  // namespace gw::contract
