/*
 * Checks ParseCommandLine's defaults, each option's accepted values, the words on and off for
 * --schedule, and the exact error text for missing, out-of-range, malformed and unknown values.
 * Every case parses a fresh argument list and reads either the parsed line or the error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "practice_game/command_line.h"

namespace gw::practice {
namespace {

// Takes the vector by value, so brace lists of string literals can be passed directly.
CommandLineParse Parse(std::vector<std::string_view> arguments) { return ParseCommandLine(arguments); }

TEST(CommandLine, DefaultsToSeedOneWithTheSchedule) {
  const CommandLineParse parse = Parse({});
  EXPECT_EQ(parse.error, "");
  EXPECT_EQ(parse.line.seed, 1u);
  // Both the default and --schedule on mean GameOptions' own screenRate, so the test follows
  // whatever value that holds.
  EXPECT_EQ(parse.line.screenRate, GameOptions{}.screenRate);
  EXPECT_EQ(parse.line.scriptPath, "");
  EXPECT_EQ(parse.line.summaryPath, "");
  EXPECT_EQ(parse.line.zoomPercent, 100);
  EXPECT_EQ(parse.line.staleFrameMs, 0);
  EXPECT_EQ(parse.line.restoreUnsettledMs, 0);
  EXPECT_EQ(parse.line.minimumWidth, 0);
}

TEST(CommandLine, ReadsEveryOption) {
  const CommandLineParse parse =
      Parse({"--seed", "18446744073709551615", "--schedule", "0.25", "--script", "s.txt", "--summary", "out.json",
             "--zoom", "150", "--stale-frame", "10000", "--restore-unsettled", "400", "--min-width", "0"});
  EXPECT_EQ(parse.error, "");
  EXPECT_EQ(parse.line.seed, 18446744073709551615u);
  EXPECT_DOUBLE_EQ(parse.line.screenRate, 0.25);
  EXPECT_EQ(parse.line.scriptPath, "s.txt");
  EXPECT_EQ(parse.line.summaryPath, "out.json");
  EXPECT_EQ(parse.line.zoomPercent, 150);
  EXPECT_EQ(parse.line.staleFrameMs, 10000);
  EXPECT_EQ(parse.line.restoreUnsettledMs, 400);
  EXPECT_EQ(parse.line.minimumWidth, 0);
}

TEST(CommandLine, ScheduleWords) {
  // A fraction may start with a dot, and 1 is accepted as the top of the 0-to-1 range.
  EXPECT_EQ(Parse({"--schedule", "off"}).line.screenRate, 0.0);
  EXPECT_EQ(Parse({"--schedule", "on"}).line.screenRate, GameOptions{}.screenRate);
  EXPECT_EQ(Parse({"--schedule", "1"}).line.screenRate, 1.0);
  EXPECT_DOUBLE_EQ(Parse({"--schedule", ".5"}).line.screenRate, 0.5);
}

struct BadLine {
  std::vector<std::string_view> arguments;
  std::string error;
};

TEST(CommandLine, RefusesWhatItDoesNotUnderstand) {
  // The cases probe one past each bound, for example 99, 401, 10001 and 18446744073709551616 (one
  // over the 64-bit maximum). They also try forms a loose number reader might take: a sign,
  // trailing letters or %, two dots, a lone dot and exponent notation.
  const BadLine cases[] = {
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-3"}, "--seed takes a whole number from 0 to 18446744073709551615"},
      {{"--seed", "12x"}, "--seed takes a whole number from 0 to 18446744073709551615"},
      {{"--seed", "18446744073709551616"}, "--seed takes a whole number from 0 to 18446744073709551615"},
      {{"--schedule", "1.5"}, "--schedule takes on, off or a chance from 0 to 1"},
      {{"--schedule", "0.2.1"}, "--schedule takes on, off or a chance from 0 to 1"},
      {{"--schedule", "."}, "--schedule takes on, off or a chance from 0 to 1"},
      {{"--zoom", "99"}, "--zoom takes a whole percentage from 100 to 400"},
      {{"--zoom", "401"}, "--zoom takes a whole percentage from 100 to 400"},
      {{"--zoom", "150%"}, "--zoom takes a whole percentage from 100 to 400"},
      {{"--stale-frame", "10001"}, "--stale-frame takes whole milliseconds from 0 to 10000"},
      {{"--stale-frame", "-1"}, "--stale-frame takes whole milliseconds from 0 to 10000"},
      {{"--restore-unsettled", "10001"}, "--restore-unsettled takes whole milliseconds from 0 to 10000"},
      {{"--min-width", "1e3"}, "--min-width takes whole pixels from 0 to 10000"},
      {{"--fast", "yes"}, "unknown option --fast"},
  };
  // front() is the option name in every case, so it labels a failing case.
  for (const BadLine& c : cases) EXPECT_EQ(Parse(c.arguments).error, c.error) << c.arguments.front();
}

}  // namespace
}  // namespace gw::practice
