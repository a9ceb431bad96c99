/*
 * Parses the command line into Options one argument at a time, and holds the help text. A --help
 * anywhere wins over everything else. Otherwise each option may appear once, --origin and
 * --annotate take the next argument as their value, and the first argument not starting with -- is
 * the picture. The first problem found ends parsing with its message, and no picture at all is a
 * problem too.
 */
#include "tools/inspect/options.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace gw::inspect {

namespace {

constexpr const char* kUsage =
    "usage: gemwright-inspect PICTURE.bmp|.png [--origin X,Y] [--json] [--annotate OUT.bmp|OUT.png]";

constexpr const char* kOptions =
    "What a Gemwright turn would do with a screenshot (a Windows bitmap or a PNG file): the screen it\n"
    "recognises and the button it would click, or the board's jewels and the move it would make.\n"
    "  --origin X,Y       the game area's top-left corner in the picture; searched for when not given\n"
    "  --json             the report as one JSON object\n"
    "  --annotate OUT     also writes a copy of the picture with every point read marked: a PNG file\n"
    "                     for a name ending in .png, a bitmap otherwise\n"
    "  --help             this text\n"
    "Exit status: 0 for a report, 2 for a fault (one line on standard error), 3 for a list of\n"
    "the places the game fits when several do.\n";

std::optional<std::int32_t> ParseInt32(std::string_view text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Refuses partial and overflowing numbers: from_chars stops before the end for "12x" and reports
  // result_out_of_range past 32 bits; a leading plus or space is not taken either.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::string HelpText() { return std::string(kUsage) + "\n" + kOptions; }

std::optional<Point> ParseOrigin(const std::string& text) {
  // Splits at the first comma, so "1,2,3" leaves "2,3" for y, which fails; "5,-7" gives the point
  // 5,-7.
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const auto x = ParseInt32(std::string_view(text).substr(0, comma));
  const auto y = ParseInt32(std::string_view(text).substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return Point{*x, *y};
}

std::variant<Options, std::string> ParseOptions(const std::vector<std::string>& args) {
  Options options;
  // Asked for help, the rest of the line is not looked at.
  if (std::ranges::find(args, "--help") != args.end()) {
    options.help = true;
    return options;
  }
  std::set<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    // Any word starting with -- is refused when repeated, known or not; a value skipped by ++i
    // never reaches this check.
    if (arg.starts_with("--") && !given.insert(arg).second) return "option " + arg + " given more than once";
    if (arg == "--json") {
      options.json = true;
    } else if (arg == "--origin" && hasValue) {
      const auto origin = ParseOrigin(args[++i]);
      if (!origin) return "bad origin \"" + args[i] + "\": expected X,Y in whole pixels";
      options.origin = *origin;
    } else if (arg == "--annotate" && hasValue) {
      // "--annotate --json" forgot the name; a file of that name is ./--json.
      if (args[i + 1].starts_with("--")) return "--annotate takes a file name, not the option " + args[i + 1];
      options.annotatePath = args[++i];
    } else if (arg.starts_with("--")) {
      return "unknown or incomplete option " + arg;
    } else if (options.picturePath.empty()) {
      options.picturePath = arg;
    } else {
      return "more than one picture file given";
    }
  }
  if (options.picturePath.empty()) return std::string("no picture file given; ") + kUsage;
  return options;
}

}  // namespace gw::inspect
