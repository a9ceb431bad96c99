/*
 * Looks up entries of kSettingKinds by stored position or by menu item, and builds the text each
 * setting shows: a snooze time for time settings, a plain number otherwise.
 */
#include "settings/setting_table.h"

#include <algorithm>

#include "settings/level_scale.h"

namespace gw {
namespace {

template <typename Matches>
const SettingKind* FindKind(Matches matches) {
  // A linear search over the table in which the first match wins; no match gives nullptr.
  const auto* found = std::find_if(kSettingKinds.begin(), kSettingKinds.end(), matches);
  return found == kSettingKinds.end() ? nullptr : &*found;
}

}  // namespace

const SettingKind* SettingAt(std::int16_t position) {
  // Position 0, the default of SettingsEdit, matches none of the stored positions (34, 324, 328)
  // and gives nullptr.
  return FindKind([position](const SettingKind& kind) { return kind.position == position; });
}

const SettingKind* SettingOfMenu(MenuItem item) {
  return FindKind([item](const SettingKind& kind) { return kind.menu == item; });
}

std::string DisplayValue(const SettingKind& kind, std::int16_t value) {
  return kind.showsTime ? LevelToTimeText(value) : std::to_string(value);
}

std::string SettingCaption(const SettingKind& kind, std::int16_t value) {
  return std::string(kind.name) + std::string(kSettingCaptionGap) + DisplayValue(kind, value);
}

}  // namespace gw
