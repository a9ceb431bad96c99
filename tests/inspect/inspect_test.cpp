/*
 * Drives RunInspect, the inspector's command, with argument lists and checks its status and what
 * it writes to the output and error streams. The fixture gives each test a folder under the
 * temporary directory and writes pictures there. It builds 1280 x 1024 dark screenshots in which
 * only a check's two sample pixels are painted, placed at a chosen origin. Run clears both streams
 * before each call, so every assertion reads only the latest run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/game_area.h"
#include "engine/screen_checks.h"
#include "pictures/bitmap_file.h"
#include "tools/inspect/inspect_command.h"
#include "tools/inspect/options.h"

namespace gw::inspect {
namespace {

namespace fs = std::filesystem;

class InspectTest : public testing::Test {
 protected:
  void SetUp() override {
    // The seed is the same for every test in a run; the test name is what keeps two tests' folders
    // apart.
    dir_ = fs::temp_directory_path() /
           ("gemwright-inspect-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is handed to the tool.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  // A screenshot of a 1280 x 1024 screen with the game at `origin`.
  Bitmap Screen(Point origin, const ScreenCheck* shown) {
    Bitmap b{{1280, 1024}, std::vector<Colour>(1280 * 1024, Rgb(10, 10, 10))};
    if (shown) {
      for (const SamplePoint& p : {shown->first, shown->second}) {
        // Row-major index into a 1280-wide picture: origin 101,40 with offset 5,3 gives 43 * 1280
        // + 106 = 55146. The origin plus each offset must lie inside the picture.
        b.pixels[static_cast<std::size_t>((origin.y + p.offset.y) * 1280 + origin.x + p.offset.x)] = p.reference;
      }
    }
    return b;
  }

  int Run(std::vector<std::string> args) {
    // Clearing both streams matters where Run is called in a loop, as in ReportsEachScreenAsJson.
    out.str({});
    err.str({});
    return RunInspect(args, out, err);
  }

  std::ostringstream out, err;
  fs::path dir_;
};

TEST_F(InspectTest, ReportsEachScreenAsJson) {
  const Point origin{101, 40};
  for (const ScreenCheck& check : kScreenChecks) {
    const int row = RowNumber(check);
    SCOPED_TRACE(row);
    const std::string path = Write("screen.bmp", EncodeBitmap(Screen(origin, &check)));
    ASSERT_EQ(Run({path, "--origin", "101,40", "--json"}), 0) << err.str();
    std::ostringstream expected;
    const std::string action = check.action == CheckAction::Click  ? "click"
                               : check.action == CheckAction::Wait ? "wait"
                                                                   : "board";
    // A Gate check is reported under the screen name "board" rather than its status text.
    const std::string screen = check.action == CheckAction::Gate ? "board" : std::string(check.status);
    expected << "{\"origin\": [101, 40], \"screen\": \"" << screen << "\", \"row\": " << row << ", \"action\": \""
             << action << "\"";
    if (check.action == CheckAction::Click) {
      // The click rectangle is reported in screen coordinates, with the anchor shifted by the
      // origin, while its size and settle value pass through unchanged.
      expected << ", \"click\": {\"left\": " << origin.x + check.click.anchor.x
               << ", \"top\": " << origin.y + check.click.anchor.y << ", \"width\": " << check.click.size.width
               << ", \"height\": " << check.click.size.height << ", \"settle\": " << check.click.settle << "}";
    }
    expected << "}\n";
    // Gate reports may carry more fields, so their expected text loses its last two characters,
    // the closing "}\n", and is compared only as a prefix.
    if (check.action != CheckAction::Gate)
      EXPECT_EQ(out.str(), expected.str());
    else
      EXPECT_TRUE(out.str().starts_with(expected.str().substr(0, expected.str().size() - 2))) << out.str();
  }
}

TEST_F(InspectTest, NoDialogueAndNoPauseButton) {
  const std::string path = Write("plain.bmp", EncodeBitmap(Screen({0, 0}, nullptr)));
  ASSERT_EQ(Run({path, "--origin", "0,0", "--json"}), 0);
  // With no check's pixels shown, the report falls to row 14, the "No pause button" wait.
  EXPECT_EQ(out.str(), "{\"origin\": [0, 0], \"screen\": \"No pause button\", \"row\": 14, \"action\": \"wait\"}\n");
}

TEST_F(InspectTest, HumanReportNamesTheButtonRectangle) {
  const std::string path = Write("okay.bmp", EncodeBitmap(Screen({10, 20}, &kScreenChecks[1])));
  ASSERT_EQ(Run({path, "--origin", "10,20"}), 0);
  EXPECT_NE(out.str().find("\"Okay!\" (check 2 of 14)"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("51 x 16 pixels at 408,494"), std::string::npos) << out.str();
}

TEST_F(InspectTest, BadInputGivesOneLineAndStatusTwo) {
  const std::string good = Write("good.bmp", EncodeBitmap(Screen({0, 0}, nullptr)));
  const std::string junk = Write("junk.bmp", "BM not really");
  // Missing arguments, malformed or out-of-range origins, an unknown option, two pictures, a
  // missing file and a file that starts with "BM" but is not a bitmap all fail the same way.
  // 2147483648 is one past the largest 32-bit int; 2147483600 fits, but readings at that origin do
  // not.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {good},
      {good, "--origin"},
      {good, "--origin", "12"},
      {good, "--origin", "1,2,3"},
      {good, "--origin", "x,2"},
      {good, "--origin", "2147483648,0"},
      {good, "--origin", "0,0", "--frobnicate"},
      {good, good, "--origin", "0,0"},
      {(dir_ / "missing.bmp").string(), "--origin", "0,0"},
      {junk, "--origin", "0,0"},
      {good, "--origin", "2147483600,0"},  // readings beyond 32 bits
  };
  for (const auto& args : cases) {
    // Every failure gives kUsageError, nothing on standard output, and exactly one line on
    // standard error with the tool's prefix.
    EXPECT_EQ(Run(args), kUsageError);
    EXPECT_TRUE(out.str().empty());
    EXPECT_TRUE(err.str().starts_with("gemwright-inspect: ")) << err.str();
    EXPECT_EQ(std::ranges::count(err.str(), '\n'), 1) << err.str();
  }
}

TEST_F(InspectTest, AUsageErrorIsOneLine) {
  const std::string good = Write("good.bmp", EncodeBitmap(Screen({0, 0}, nullptr)));
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{},
       "gemwright-inspect: no picture file given; usage: gemwright-inspect PICTURE.bmp|.png [--origin X,Y] [--json] "
       "[--annotate OUT.bmp|OUT.png]\n"},
      {{good, "--frobnicate"}, "gemwright-inspect: unknown or incomplete option --frobnicate\n"},
      {{good, "--origin", "0,0", "--annotate", "--json"},
       "gemwright-inspect: --annotate takes a file name, not the option --json\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.args), kUsageError);
    EXPECT_EQ(err.str(), c.err);
  }
  // The option is not taken for the annotated copy's name.
  EXPECT_FALSE(fs::exists("--json"));
  // Removed even when the check above fails, so the working directory is left as it was.
  fs::remove("--json");
}

// --help anywhere on the line: the usage and what each option does, on
// standard output, and success.
TEST_F(InspectTest, HelpPrintsTheUsage) {
  const std::string good = Write("good.bmp", EncodeBitmap(Screen({0, 0}, nullptr)));
  // --help wins wherever it stands, even beside a picture or before an unknown option.
  const std::vector<std::vector<std::string>> cases = {
      {"--help"},
      {good, "--origin", "0,0", "--help"},
      {"--help", "--frobnicate"},
  };
  for (const auto& args : cases) {
    EXPECT_EQ(Run(args), 0);
    EXPECT_TRUE(
        out.str().starts_with("usage: gemwright-inspect PICTURE.bmp|.png [--origin X,Y] [--json] "
                              "[--annotate OUT.bmp|OUT.png]\n"))
        << out.str();
    // Each option is described on its own line, indented by two spaces.
    for (const char* option : {"\n  --origin X,Y ", "\n  --json ", "\n  --annotate OUT", "\n  --help "}) {
      EXPECT_NE(out.str().find(option), std::string::npos) << option;
    }
    EXPECT_EQ(err.str(), "");
  }
}

TEST(InspectOptions, OriginTakesTwoWhole32BitNumbers) {
  // The whole int range is accepted; the minimum is written as -2147483647 - 1 because the literal
  // 2147483648 does not fit in int.
  EXPECT_EQ(ParseOrigin("-2147483648,2147483647"), (Point{-2147483647 - 1, 2147483647}));
  EXPECT_EQ(ParseOrigin("0,-1"), (Point{0, -1}));
  // Rejected: empty parts, spaces, trailing characters, an explicit plus sign and hexadecimal.
  for (const char* bad : {"", ",", "1,", ",1", "1 ,2", "1,2x", "+1,2", "0x10,2"}) EXPECT_FALSE(ParseOrigin(bad)) << bad;
}

}  // namespace
}  // namespace gw::inspect
