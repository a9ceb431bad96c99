#pragma once
// The main window's design: its caption and client size, controls, fonts,
// menu tree, scroll bar and timers, in pixels at 96 dots per inch. Plain
// data, read by the Win32 window, the fake toolkit and the test tools alike.
#include <array>
#include <cstddef>
#include <optional>

#include "platform/geometry.h"
#include "platform/platform.h"

namespace gw {

inline constexpr char kMainCaption[] = "Gemwright";
inline constexpr Size kClientSize{128, 32};
// What the frame adds to the client's height: caption, menu bar and borders.
inline constexpr int kFrameHeight = 59;
inline constexpr int kOuterHeight = kClientSize.height + kFrameHeight;

struct FontDesign {
  const char* face;
  int pixelHeight;  // character height: points * 96 / 72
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
  Rect box;  // at design, one line high; sizing changes it with the text
  LabelSizing sizing;
  FontDesign font;
};

inline constexpr std::array kLabels{
    LabelDesign{Label::lblInfo,
                "lblInfo",
                201,
                {62, 9, 67, 25},
                LabelSizing::AboutCentre,
                {"Microsoft Sans Serif", 13, false}},  // 9.75 points
    LabelDesign{
        Label::lblOption, "lblOption", 202, {4, 58, 7, 73}, LabelSizing::FromLeft, {"Arial", 12, true}},  // 9 points
    LabelDesign{Label::lblTalk,
                "lblTalk",
                203,
                {4, 74, 124, 87},
                LabelSizing::WrapAtWidth,
                {"Microsoft Sans Serif", 11, false}},  // 8.25 points
};

// The average character width of lblTalk's font, for laying its text out
// where the font itself is not at hand.
inline constexpr int kTalkCharWidth = 5;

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

// The user can reach `item` when it and every menu above it is open to
// choice (`open`: enabled and shown).
template <class IsOpen>
constexpr bool Reachable(MenuItem item, IsOpen open) {
  for (std::optional<MenuItem> at = item; at; at = kMenus[MenuIndex(*at)].parent) {
    if (!open(*at)) return false;
  }
  return true;
}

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

// Each table is indexed by its enumeration.
template <class Table, class Member>
constexpr bool InEnumOrder(const Table& table, Member member) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (static_cast<std::size_t>(table[i].*member) != i) return false;
  }
  return true;
}
static_assert(InEnumOrder(kLabels, &LabelDesign::label));
static_assert(InEnumOrder(kMenus, &MenuDesign::item));
static_assert(InEnumOrder(kTimers, &TimerDesign::timer));

}  // namespace gw
