/*
 * Reads the practice game's options from the command line as option and value pairs.
 * ParseCommandLine walks the arguments two at a time and hands each value to a checker: Seed,
 * Rate, Zoom or UpTo10000. It stops at the first failure and keeps that failure's message in
 * `error`. Options left unmentioned keep their defaults, and an option given twice takes its later
 * value.
 */
#include "practice_game/command_line.h"

#include <charconv>
#include <optional>

namespace gw::practice {

namespace {

std::optional<std::uint64_t> Seed(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars for an unsigned type rejects a sign, and it reports an error for a value above the
  // 64-bit maximum. Text left over after the digits is also refused.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> Rate(std::string_view text) {
  if (text == "on") return GameOptions{}.screenRate;
  if (text == "off") return 0.0;
  // Digits and one point only, read without the locale.
  double value = 0;
  double scale = 0;
  for (const char c : text) {
    // Only the first point starts the fraction. A second point reaches the else branch and is
    // refused.
    if (c == '.' && scale == 0) {
      scale = 1;
    } else if (c >= '0' && c <= '9') {
      if (scale > 0) scale /= 10;
      // Tracing "0.25": the point sets the scale to 1, "2" makes the scale 0.1 and the value 0.2,
      // and "5" makes the scale 0.01 and the value 0.25.
      value = scale > 0 ? value + (c - '0') * scale : value * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  // A lone "." reads as 0 and is refused here, and so is anything above 1. "1.0" passes.
  if (text.empty() || text == "." || value > 1) return std::nullopt;
  return value;
}

std::optional<int> Zoom(std::string_view text) {
  const std::optional<std::uint64_t> value = Seed(text);
  // The same digit rules as the seed apply, narrowed to 100..400.
  if (!value || *value < 100 || *value > 400) return std::nullopt;
  return static_cast<int>(*value);
}

// Milliseconds and pixels alike.
std::optional<int> UpTo10000(std::string_view text) {
  const std::optional<std::uint64_t> value = Seed(text);
  if (!value || *value > 10000) return std::nullopt;
  return static_cast<int>(*value);
}

void ReadUpTo10000(std::string_view option, std::string_view value, const char* unit, int& into, std::string& error) {
  const auto number = UpTo10000(value);
  // On failure `into` keeps its previous value, and only `error` is set.
  if (number)
    into = *number;
  else
    error = std::string(option) + " takes whole " + unit + " from 0 to 10000";
}

}  // namespace

CommandLineParse ParseCommandLine(std::span<const std::string_view> arguments) {
  CommandLineParse parse;
  // Arguments are consumed in pairs, and the loop ends as soon as an error is recorded.
  for (std::size_t i = 0; i < arguments.size() && parse.error.empty(); i += 2) {
    const std::string_view option = arguments[i];
    // An odd final argument is reported as missing its value, even when it is not a known option.
    if (i + 1 == arguments.size()) {
      parse.error = std::string(option) + " needs a value";
      break;
    }
    const std::string_view value = arguments[i + 1];
    if (option == "--seed") {
      const auto seed = Seed(value);
      if (seed)
        parse.line.seed = *seed;
      else
        parse.error = "--seed takes a whole number from 0 to 18446744073709551615";
    } else if (option == "--schedule") {
      const auto rate = Rate(value);
      if (rate)
        parse.line.screenRate = *rate;
      else
        parse.error = "--schedule takes on, off or a chance from 0 to 1";
    } else if (option == "--script") {
      // Paths are taken as given, with no check here.
      parse.line.scriptPath = value;
    } else if (option == "--summary") {
      parse.line.summaryPath = value;
    } else if (option == "--zoom") {
      const auto zoom = Zoom(value);
      if (zoom)
        parse.line.zoomPercent = *zoom;
      else
        parse.error = "--zoom takes a whole percentage from 100 to 400";
    } else if (option == "--stale-frame") {
      ReadUpTo10000(option, value, "milliseconds", parse.line.staleFrameMs, parse.error);
    } else if (option == "--restore-unsettled") {
      ReadUpTo10000(option, value, "milliseconds", parse.line.restoreUnsettledMs, parse.error);
    } else if (option == "--min-width") {
      ReadUpTo10000(option, value, "pixels", parse.line.minimumWidth, parse.error);
    } else {
      parse.error = "unknown option " + std::string(option);
    }
  }
  return parse;
}

}  // namespace gw::practice
