/*
 * Turns a count of seconds into m:ss or h:mm:ss text, building the two-digit fields by hand.
 */
#include "settings/format_duration.h"

namespace gw {
namespace {

// 0..9 gain a leading zero; 10..59 stay as they are.
void AppendTwoDigits(std::string& out, std::int32_t n) {
  out += static_cast<char>('0' + n / 10);
  out += static_cast<char>('0' + n % 10);
}

}  // namespace

std::string FormatDuration(std::int32_t seconds) {
  if (seconds < 0) seconds = 0;
  const std::int32_t hours = seconds / 3600;
  // Example: 3725 s gives hours 1, minutes 2 and seconds 5, so the text is 1:02:05; 125 s gives
  // hours 0 and the text 2:05.
  const std::int32_t minutes = seconds % 3600 / 60;
  std::string text;
  if (hours < 1) {
    text = std::to_string(minutes);
  } else {
    text = std::to_string(hours) + ':';
    AppendTwoDigits(text, minutes);
  }
  text += ':';
  AppendTwoDigits(text, seconds % 60);
  return text;
}

}  // namespace gw
