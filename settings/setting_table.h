#pragma once
// The three settings side by side: everything in which loading, showing and
// editing them differs.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "settings/settings_text.h"

namespace gw {

struct SettingKind {
  std::string_view name;  // in the option label, the menu caption and the status texts
  std::int16_t position;
  MenuItem menu;
  bool showsTime;                // shown as a snooze time, else as a decimal number
  std::uint8_t outOfRangeValue;  // what a loaded value above the range becomes
  // The explanation, split where the window's caption goes.
  std::string_view explanationBefore;
  std::string_view explanationAfter;
};

inline constexpr std::array<SettingKind, 3> kSettingKinds{{
    {"Speed", kSettingPositions.speed, MenuItem::mnuSpeed, false, 95,
     "This setting controls the overall game Speed for everything ",
     " clicks. If you are having any problems, lowering the Speed here could fix it. Please note "
     "that I sometimes program for tomorrow's computers, so the fastest 100 Speed might not work "
     "for everyone quite yet."},
    {"Frequency", kSettingPositions.frequency, MenuItem::mnuFrequency, true, 0, "Would you like ",
     " to completely stop clicking once in a while? I have included an entire range of minutes "
     "(even seconds) to choose from. One great way to assist a sluggish game's java is to pause "
     "very quickly every couple of seconds. Set this Frequency option to force random breaks as "
     "often as you need them."},
    {"Duration", kSettingPositions.duration, MenuItem::mnuDuration, true, 0,
     "This option stores the actual number of minutes that the auto will stop and snoozy for "
     "you. With nothing being clicked, it will appear that you have stepped away from your "
     "machine for the Duration you specify here. Approximately how many minutes do you want ",
     " to rest?"},
}};

// The setting stored at `position`, or none.
const SettingKind* SettingAt(std::int16_t position);
// The setting that `item` edits, or none.
const SettingKind* SettingOfMenu(MenuItem item);

// The value as the status line shows it: "95", or "4:06" for level 50.
std::string DisplayValue(const SettingKind& kind, std::int16_t value);
// The setting's menu caption: its name, kSettingCaptionGap, its value
// ("Speed  95").
inline constexpr std::string_view kSettingCaptionGap = "  ";
std::string SettingCaption(const SettingKind& kind, std::int16_t value);

}  // namespace gw
