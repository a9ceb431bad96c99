#pragma once
// The main window's design: its controls, fonts, menu tree and timers, in
// pixels. Plain data, so that the test tools can name the controls too.
#include <array>
#include <cstddef>
#include <optional>

#include "platform/geometry.h"
#include "platform/platform.h"

namespace gw::win32 {

inline constexpr wchar_t kMainCaption[] = L"Gemwright";
inline constexpr wchar_t kMainClass[] = L"GemwrightMain";
inline constexpr Size kClientSize{128, 32};

struct FontDesign {
  const wchar_t* face;
  int pixelHeight;  // character height at 96 dots per inch: points * 96 / 72
  bool bold;
};

// How a label follows its text.
enum class LabelSizing {
  AboutCentre,  // one line, growing and shrinking about its horizontal centre
  FromLeft,     // one line, growing to the right
  WrapAtWidth,  // word-wrapped at its design width, growing downwards
};

struct LabelDesign {
  Label label;
  const char* name;
  int controlId;
  Rect box;  // at design; sizing changes it with the text
  LabelSizing sizing;
  FontDesign font;
};

inline constexpr std::array kLabels{
    LabelDesign{Label::lblInfo, "lblInfo", 201, {62, 9, 67, 25}, LabelSizing::AboutCentre,
                {L"Microsoft Sans Serif", 13, false}},  // 9.75 points
    LabelDesign{Label::lblOption, "lblOption", 202, {4, 58, 7, 73}, LabelSizing::FromLeft,
                {L"Arial", 12, true}},  // 9 points
    LabelDesign{Label::lblTalk, "lblTalk", 203, {4, 74, 124, 87}, LabelSizing::WrapAtWidth,
                {L"Microsoft Sans Serif", 11, false}},  // 8.25 points
};

struct ScrollDesign {
  int controlId;
  Rect box;
  int minimum;
  int maximum;
  int smallStep;
  int largeStep;
};

inline constexpr ScrollDesign kScrollBar{210, {8, 34, 120, 50}, 0, 100, 1, 5};

struct MenuDesign {
  MenuItem item;
  std::optional<MenuItem> parent;  // none: on the menu bar
  const char* caption;
  bool enabled;
  bool visible;
  bool submenu;
};

// In display order; an item's place in this table is its command number.
inline constexpr std::array kMenus{
    MenuDesign{MenuItem::mnuOptions, std::nullopt, "&Options", false, true, true},
    MenuDesign{MenuItem::mnuGame, MenuItem::mnuOptions, "&Game", true, true, true},
    MenuDesign{MenuItem::mnuSpeed, MenuItem::mnuGame, "&Speed", true, true, false},
    MenuDesign{MenuItem::mnuSnoozy, MenuItem::mnuOptions, "&Snoozy", true, true, true},
    MenuDesign{MenuItem::mnuFrequency, MenuItem::mnuSnoozy, "&Frequency", true, true, false},
    MenuDesign{MenuItem::mnuDuration, MenuItem::mnuSnoozy, "&Duration", true, true, false},
    MenuDesign{MenuItem::mnuPicture, MenuItem::mnuOptions, "&Picture", true, true, false},
    MenuDesign{MenuItem::mnuAbout, MenuItem::mnuOptions, "&About", true, true, false},
    MenuDesign{MenuItem::mnuQuit, MenuItem::mnuOptions, "&Quit", true, true, false},
    MenuDesign{MenuItem::mnuStart, std::nullopt, "&Start", false, true, false},
    MenuDesign{MenuItem::mnuSave, std::nullopt, "&Save", true, false, false},
};

inline constexpr int kFirstMenuCommand = 100;

constexpr std::size_t MenuIndex(MenuItem item) { return static_cast<std::size_t>(item); }
constexpr int MenuCommand(MenuItem item) { return kFirstMenuCommand + static_cast<int>(item); }

constexpr bool MenusInEnumOrder() {
  for (std::size_t i = 0; i < kMenus.size(); ++i) {
    if (MenuIndex(kMenus[i].item) != i) return false;
  }
  return true;
}
static_assert(MenusInEnumOrder(), "the menu table is indexed by MenuItem");

struct TimerDesign {
  Timer timer;
  unsigned id;
  unsigned intervalMs;
};

inline constexpr std::array kTimers{
    TimerDesign{Timer::Timer1, 1, 100},
    TimerDesign{Timer::Timer3, 3, 1000},
    TimerDesign{Timer::Timer4, 4, 50},
};

}  // namespace gw::win32
