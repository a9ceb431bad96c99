// Writes the facts of the program that the end-to-end tests check against,
// as JSON, taken from the product's own headers: window titles and classes,
// sizes, settings-file offsets, status texts, waits; and the practice game's
// and the desktop probe's own, by which the tests drive them. Compiled for
// the build machine (it only reads constants), so that it runs without Wine
// at build time.
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

#include "driver/game_identity.h"
#include "driver/play_driver.h"
#include "engine/game_area.h"
#include "engine/move_play.h"
#include "engine/move_search.h"
#include "engine/random.h"
#include "engine/screen_checks.h"
#include "engine/turn.h"
#include "engine/user_mouse.h"
#include "platform/main_window_design.h"
#include "platform/running_copy.h"
#include "platform/status_texts.h"
#include "practice_game/dialogues.h"
#include "practice_game/requests.h"
#include "settings/setting_table.h"
#include "settings/settings_text.h"
#include "settings/theme.h"
#include "tests/platform_win32/desktop_probe/desktop_probe.h"
#include "ui/snapshot.h"

namespace {

// Wraps text as a JSON string literal: a newline becomes backslash-n, and a quote or backslash
// gets a backslash before it. Every other byte is copied unchanged, so `say "hi"` becomes `"say
// \"hi\""`.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Every integer is widened to long long and printed in plain decimal, so constants of any narrower
// signed or unsigned type print alike.
std::string Number(long long value) { return std::to_string(value); }

std::string PointJson(gw::Point p) { return "[" + Number(p.x) + ", " + Number(p.y) + "]"; }

// Channels are taken through gw::RedOf, GreenOf and BlueOf, so the array is always [red, green,
// blue], whatever order Colour packs them in.
std::string ColourJson(gw::Colour c) {
  return "[" + Number(gw::RedOf(c)) + ", " + Number(gw::GreenOf(c)) + ", " + Number(gw::BlueOf(c)) + "]";
}

// Builds a JSON array by applying `each` to every item and dropping any item whose text comes back
// empty; the lambdas below filter rows this way. A comma goes in only once `out` holds more than
// the opening bracket, so an empty or wholly filtered list gives "[]".
template <class Items, class Each>
std::string List(const Items& items, Each each) {
  std::string out = "[";
  for (const auto& item : items) {
    const std::string text = each(item);
    if (text.empty()) continue;
    if (out.size() > 1) out += ", ";
    out += text;
  }
  return out + "]";
}

// Linear search by name. An unknown name yields the first entry of gw::kSettingKinds, so the
// caller always gets a reference back.
const gw::SettingKind& Setting(std::string_view name) {
  for (const gw::SettingKind& kind : gw::kSettingKinds) {
    if (kind.name == name) return kind;
  }
  return gw::kSettingKinds[0];
}

// The caption is found through gw::MenuIndex, not by using the enum as an index directly.
std::string MenuCaption(gw::MenuItem item) { return Quoted(gw::kMenus[gw::MenuIndex(item)].caption); }

// Each dialogue button's settle wait, by its status text; the checks of one
// button at several heights wait alike, so the first of them stands.
std::string ButtonSettles() {
  std::string out = "{";
  std::set<std::string_view> seen;
  for (const gw::ScreenCheck& check : gw::kScreenChecks) {
    // insert(...).second is true only the first time a status is met, so later rows with the same
    // status are skipped along with every row that does not click.
    if (check.action != gw::CheckAction::Click || !seen.insert(check.status).second) continue;
    if (out.size() > 1) out += ", ";
    // Keys are status texts, so the result is a JSON object mapping each button's text to its
    // settle time.
    out += Quoted(check.status) + ": " + Number(check.click.settle);
  }
  return out + "}";
}

// The least and the most turn delay at each Speed from 0 to the top, as
// [least, most]: the delay's random number at 0 and at its largest.
std::string TurnDelays() {
  std::string out = "[";
  // Speed runs from 0 to kMaxSettingValue inclusive, so the array holds kMaxSettingValue + 1 pairs
  // and is indexed by speed.
  for (int speed = 0; speed <= gw::kMaxSettingValue; ++speed) {
    if (speed > 0) out += ", ";
    // The upper draw is ToUnit of the largest 32-bit word, the highest unit value the generator
    // can give, and it stays below 1. For comparison, TurnDelay(0, 0.0f) is 1000 in the engine
    // tests.
    out += "[" + Number(gw::TurnDelay(speed, 0.0f)) + ", " +
           Number(gw::TurnDelay(speed, gw::UniformRandom::ToUnit(0xFFFFFFFFu))) + "]";
  }
  return out + "]";
}

std::string Facts() {
  using gw::practice::DialogueRole;
  // Looked up once because both its name and its default are written below.
  const gw::SettingKind& speed = Setting("Speed");
  // Built by hand, one key per line. Every line ends in ",\n" except the last (probe), so a key
  // appended at the end needs a comma added to the line before it.
  std::string j = "{\n";
  j += "  \"game_window_titles\": " + List(gw::kGameWindowTitles, Quoted) + ",\n";
  j += "  \"render_area_class\": " + Quoted(gw::kRenderAreaClass) + ",\n";
  j += "  \"main_caption\": " + Quoted(gw::kMainCaption) + ",\n";
  // Written as [width, height].
  j += "  \"game_area\": [" + Number(gw::kGameArea.width) + ", " + Number(gw::kGameArea.height) + "],\n";
  j += "  \"corner_test_points\": " + List(gw::kCornerTestPoints, PointJson) + ",\n";
  j += "  \"start_pointer_offset\": " + PointJson(gw::kStartPointerOffset) + ",\n";
  j += "  \"settings_file_name\": " + Quoted(gw::kSettingsFileName) + ",\n";
  j += "  \"settings_file_length\": " + Number(gw::kSettingsTextLength) + ",\n";
  // Offsets from 0, as a byte is read from the file.
  j += "  \"speed_offset\": " + Number(gw::kSettingPositions.speed - 1) + ",\n";
  j += "  \"frequency_offset\": " + Number(gw::kSettingPositions.frequency - 1) + ",\n";
  j += "  \"duration_offset\": " + Number(gw::kSettingPositions.duration - 1) + ",\n";
  j += "  \"speed_name\": " + Quoted(speed.name) + ",\n";
  // A file that cannot be used holds byte 255 there, which loads as this.
  j += "  \"default_speed\": " + Number(speed.outOfRangeValue) + ",\n";
  // Frequency and Duration are looked up by name here, with the same first-entry fallback.
  j += "  \"default_frequency\": " + Number(Setting("Frequency").outOfRangeValue) + ",\n";
  j += "  \"default_duration\": " + Number(Setting("Duration").outOfRangeValue) + ",\n";
  j += "  \"max_setting_value\": " + Number(gw::kMaxSettingValue) + ",\n";
  j += "  \"mouse_in_use_status\": " + Quoted(gw::kMouseInUseStatus) + ",\n";
  j += "  \"statuses\": {\"ready\": " + Quoted(gw::kReadyStatus) + ", \"paused\": " + Quoted(gw::kPausedStatus) +
       ", \"resizing\": " + Quoted(gw::kResizingStatus) + ", \"game_not_found\": " + Quoted(gw::kGameNotFoundStatus) +
       ", \"game_minimized\": " + Quoted(gw::kGameMinimizedStatus) +
       ", \"browser_wont_resize\": " + Quoted(gw::kBrowserWontResizeStatus) +
       ", \"corner_hidden\": " + Quoted(gw::kCornerHiddenStatus) +
       ", \"game_off_screen\": " + Quoted(gw::kGameOffScreenStatus) +
       ", \"picture_saved\": " + Quoted(gw::kPictureSavedStatus) + ", \"saved_suffix\": " + Quoted(gw::kSavedSuffix) +
       ", \"not_saved_suffix\": " + Quoted(gw::kNotSavedSuffix) +
       ", \"display_at_prefix\": " + Quoted(gw::kDisplayAtPrefix) + ", \"snoozy\": " + Quoted(gw::kSnoozyStatus) +
       "},\n";
  // A function call rather than a constant, so the text is whatever it builds when this tool runs.
  j += "  \"no_running_window_message\": " + Quoted(gw::NoRunningWindowMessage()) + ",\n";
  j += "  \"mouse_still_ms\": " + Number(gw::kMouseStillMs) + ",\n";
  j += "  \"snapshot_file_name\": " + Quoted(gw::kSnapshotFileName) + ",\n";
  j += "  \"picture_title\": " + Quoted(gw::kPictureTitle) + ",\n";
  j += "  \"normal_colour\": " + ColourJson(gw::kNormalColour) + ",\n";
  // Only each label's name is written, in gw::kLabels order.
  j += "  \"labels\": " + List(gw::kLabels, [](const gw::LabelDesign& l) { return Quoted(l.name); }) + ",\n";
  j += "  \"menu\": {\"options\": " + MenuCaption(gw::MenuItem::mnuOptions) +
       ", \"game\": " + MenuCaption(gw::MenuItem::mnuGame) + ", \"picture\": " + MenuCaption(gw::MenuItem::mnuPicture) +
       ", \"start\": " + MenuCaption(gw::MenuItem::mnuStart) + ", \"save\": " + MenuCaption(gw::MenuItem::mnuSave) +
       "},\n";
  // Every Click row's status in table order, repeats included; button_settles_ms keeps only the
  // first of each.
  j += "  \"button_texts\": " +
       List(gw::kScreenChecks,
            [](const gw::ScreenCheck& c) {
              return c.action == gw::CheckAction::Click ? Quoted(c.status) : std::string();
            }) +
       ",\n";
  // For each practice dialogue with the Notice role, the status of the screen check that
  // CheckOfRow gives for its row. Other roles return empty text, which List drops.
  j += "  \"notice_texts\": " +
       List(gw::practice::kDialogues,
            [](const gw::practice::Dialogue& d) {
              return d.role == DialogueRole::Notice ? Quoted(gw::practice::CheckOfRow(d.row).status) : std::string();
            }) +
       ",\n";
  j += "  \"board_screen\": " + Number(gw::practice::kBoardRow) + ",\n";
  // Timer1's interval, taken by using the enum's value as an index into gw::kTimers.
  j += "  \"play_tick_ms\": " + Number(gw::kTimers[static_cast<std::size_t>(gw::Timer::Timer1)].intervalMs) + ",\n";
  j += "  \"move_waits_ms\": {\"first_click_settle\": " + Number(gw::kFirstClickSettle) +
       ", \"between_clicks\": " + Number(gw::kBetweenClicks) +
       ", \"second_click_settle\": " + Number(gw::kSecondClickSettle) + "},\n";
  j += "  \"button_settles_ms\": " + ButtonSettles() + ",\n";
  j += "  \"turn_delay_ms\": " + TurnDelays() + ",\n";
  j += "  \"move_texts\": {\"swap_join\": " + Quoted(gw::kSwapStatusJoin) +
       ", \"cell_separator\": " + Quoted(gw::kCellSeparator) + ", \"bomb_prefix\": " + Quoted(gw::kBombStatusPrefix) +
       ", \"bomb_suffix\": " + Quoted(gw::kBombStatusSuffix) + "},\n";
  j += "  \"setting_caption_gap\": " + Quoted(gw::kSettingCaptionGap) + ",\n";
  j += "  \"game_requests\": {\"summary\": " + Number(gw::practice::kSummaryRequest) +
       ", \"notice\": " + Number(gw::practice::kNoticeRequest) + "},\n";
  j += "  \"probe\": {\"cover_title\": " + Quoted(probe::kCoverTitle) +
       ", \"default_wait_ms\": " + Number(probe::kDefaultTimeoutMs) + "}\n";
  return j + "}\n";
}

}  // namespace

// Takes exactly one argument, the output path; any other count prints usage and returns 2. The
// file is opened in binary mode so each "\n" is written unchanged.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: e2e-facts OUTPUT.json\n");
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << Facts();
  // good() is false if the file could not be opened or a write failed; either way the exit code is
  // 1.
  return out.good() ? 0 : 1;
}
