// gemwright-inspect as a hostile user drives it: outputs that would replace
// the picture, origins anywhere in 32 bits, names outside ASCII, repeated
// options and failures of the system, each a small case of a table.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "engine/screen_checks.h"
#include "pictures/bitmap_file.h"
#include "tests/inspect/inspect_outcome.h"
#include "tests/inspect/temp_folder.h"
#include "tools/inspect/inspect_command.h"

namespace gw::inspect {
namespace {

namespace fs = std::filesystem;

// The exact error text expected when no part of the 848 x 600 area falls on the picture.
constexpr const char* kOutside = "gemwright-inspect: origin outside the picture\n";
constexpr const char* kPartly = "Part of the 848 x 600 game area lies outside the picture";

// A 1280 x 1024 screenshot with the "Okay!" dialogue's game area at 10,20.
std::string Screenshot() {
  // Only the two sample points of kScreenChecks[1] are set, at their offsets from 10,20; for
  // example a point at offset 3,4 goes to index 24 * 1280 + 13.
  Bitmap b{{1280, 1024}, std::vector<Colour>(1280 * 1024, Rgb(10, 10, 10))};
  for (const SamplePoint& p : {kScreenChecks[1].first, kScreenChecks[1].second}) {
    b.pixels[static_cast<std::size_t>((20 + p.offset.y) * 1280 + 10 + p.offset.x)] = p.reference;
  }
  return EncodeBitmap(b);
}

using test::Inspect;
using test::Outcome;

// The system's wording for an errno value, so expected messages match the platform running the
// test.
std::string Reason(int code) { return std::generic_category().message(code); }

class InspectFaults : public testing::Test {
 protected:
  // Members are set up in this order: the folder first, then the picture bytes, then the file
  // written into the folder.
  test::TempFolder dir;
  const std::string shot = Screenshot();
  const std::string picture = dir.Write("shot.bmp", shot);
};

TEST_F(InspectFaults, TheAnnotatedCopyNeverReplacesThePicture) {
  fs::create_directories(dir.Path("sub"));
  fs::create_hard_link(dir.Path("shot.bmp"), dir.Path("hard link.bmp"));
  struct Case {
    std::string input;
    std::string annotate;
  };
  // Each case names the input picture by another route, through the same string, a "." step,
  // "sub/.." or a hard link, and each must be refused.
  std::vector<Case> cases = {
      {picture, picture},
      {picture, dir.Utf8(dir.Path(".") / "shot.bmp")},
      {picture, dir.Utf8(dir.Path("sub") / ".." / "shot.bmp")},
      {picture, dir.Utf8(dir.Path("hard link.bmp"))},
  };
#ifdef _WIN32
  // On Windows the upper case name reaches the same file; elsewhere a symbolic link does.
  cases.push_back({picture, dir.Utf8(dir.Path("SHOT.BMP"))});
#else
  fs::create_symlink(dir.Path("shot.bmp"), dir.Path("link.bmp"));
  cases.push_back({picture, dir.Utf8(dir.Path("link.bmp"))});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.annotate);
    const Outcome o = Inspect({c.input, "--origin", "10,20", "--annotate", c.annotate});
    EXPECT_EQ(o.status, kUsageError);
    EXPECT_EQ(o.err, "gemwright-inspect: --annotate " + c.annotate + " would replace the picture " + c.input + "\n");
    // The picture must still hold the bytes it was written with after each refused run.
    EXPECT_EQ(dir.Read("shot.bmp"), shot);
  }
}

// Files a write left in the folder: none, once it is over.
std::vector<std::string> TemporaryFiles(const test::TempFolder& dir) {
  std::vector<std::string> left;
  // Names ending in .tmp anywhere under the folder, searched recursively.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir.Path("."))) {
    const std::string name = dir.Utf8(entry.path().filename());
    if (name.ends_with(".tmp")) left.push_back(name);
  }
  return left;
}

TEST_F(InspectFaults, AFailedWriteLeavesNothingBehind) {
  // A folder that bears a bitmap's name is refused as no plain file, and must still be a folder
  // afterwards.
  fs::create_directories(dir.Path("folder.bmp"));
  const Outcome intoFolder = Inspect({picture, "--origin", "10,20", "--annotate", dir.Utf8(dir.Path("folder.bmp"))});
  EXPECT_EQ(intoFolder.status, kUsageError);
  EXPECT_EQ(intoFolder.err,
            "gemwright-inspect: cannot write " + dir.Utf8(dir.Path("folder.bmp")) + ": not a plain file\n");
  EXPECT_TRUE(fs::is_directory(dir.Path("folder.bmp")));

  // The folder that should hold the output does not exist, so the copy cannot be made beside it.
  const std::string missing = dir.Utf8(dir.Path("missing") / "out.bmp");
  const Outcome intoNowhere = Inspect({picture, "--origin", "10,20", "--annotate", missing});
  EXPECT_EQ(intoNowhere.status, kUsageError);
  // The reason is the system's own words, which differ between systems.
  const std::string said = "gemwright-inspect: cannot create a new file beside " + missing + ": ";
  EXPECT_TRUE(intoNowhere.err.starts_with(said)) << intoNowhere.err;
  // Beyond the fixed text there must be at least a newline and one character of reason.
  EXPECT_GT(intoNowhere.err.size(), said.size() + 1) << "no reason: " << intoNowhere.err;
#ifndef _WIN32
  EXPECT_EQ(intoNowhere.err, said + Reason(ENOENT) + "\n");
#endif
  EXPECT_TRUE(TemporaryFiles(dir).empty());
}

#ifndef _WIN32
// Anything but a plain file under the annotated copy's name stays what it
// was: a device or a pipe would otherwise become a plain file of the picture.
TEST_F(InspectFaults, AnOutputThatIsNoPlainFileIsRefused) {
  // A named pipe, a link to a device and a link to the pipe; each must keep its kind after the
  // refused runs.
  ASSERT_EQ(mkfifo(dir.Path("pipe.bmp").c_str(), 0666), 0);
  fs::create_symlink("/dev/null", dir.Path("device.bmp"));
  fs::create_symlink(dir.Path("pipe.bmp"), dir.Path("link to pipe.bmp"));
  for (const char* name : {"pipe.bmp", "device.bmp", "link to pipe.bmp"}) {
    SCOPED_TRACE(name);
    const std::string out = dir.Utf8(dir.Path(name));
    const Outcome o = Inspect({picture, "--origin", "10,20", "--annotate", out});
    EXPECT_EQ(o.status, kUsageError);
    EXPECT_EQ(o.err, "gemwright-inspect: cannot write " + out + ": not a plain file\n");
  }
  EXPECT_TRUE(fs::is_fifo(dir.Path("pipe.bmp")));
  EXPECT_TRUE(fs::is_symlink(dir.Path("device.bmp")));
  EXPECT_TRUE(fs::is_symlink(dir.Path("link to pipe.bmp")));
  EXPECT_TRUE(TemporaryFiles(dir).empty());
}

// A link planted under the name the copy was once written to first is never
// written through: the file it leads to stays whole.
TEST_F(InspectFaults, ALinkPlantedBesideTheOutputIsNotFollowed) {
  const std::string victim = dir.Write("victim.txt", "another file");
  // A link to another file already occupies out.bmp.tmp; the run must still succeed, leave that
  // file's text and the link as they were, and write a copy of more than 1000 bytes.
  fs::create_symlink(dir.Path("victim.txt"), dir.Path("out.bmp.tmp"));
  const Outcome o = Inspect({picture, "--origin", "10,20", "--annotate", dir.Utf8(dir.Path("out.bmp"))});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(dir.Read("victim.txt"), "another file");
  EXPECT_TRUE(fs::is_symlink(dir.Path("out.bmp.tmp")));
  EXPECT_GT(fs::file_size(dir.Path("out.bmp")), 1000u);
}
#endif

// Output names that Windows would write under another name ("dot.png."
// would become a bitmap named "dot.png") or takes for a device: refused
// there by name. Elsewhere each is a name like any other, and the copy is
// written under it.
TEST_F(InspectFaults, NamesWindowsWouldNotKeepAreRefusedThere) {
  struct Case {
    const char* name;
    const char* onWindows;
  };
  // The device names are matched whatever their case and with an extension, as "con.bmp" shows.
  const Case cases[] = {
      {"dot.png.", "Windows drops the dots and spaces at the end of a name"},
      {"space.png ", "Windows drops the dots and spaces at the end of a name"},
      {"CON", "Windows takes this name for the device CON"},
      {"CONOUT$", "Windows takes this name for the device CONOUT$"},
      {"con.bmp", "Windows takes this name for the device CON"},
      {"NUL", "Windows takes this name for the device NUL"},
      {"COM1", "Windows takes this name for the device COM1"},
      {"LPT1", "Windows takes this name for the device LPT1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = dir.Utf8(dir.Path(c.name));
    const Outcome o = Inspect({picture, "--origin", "10,20", "--annotate", out});
#ifdef _WIN32
    EXPECT_EQ(o.status, kUsageError);
    EXPECT_EQ(o.err, "gemwright-inspect: cannot write " + out + ": " + c.onWindows + "\n");
    EXPECT_TRUE(o.out.empty());
    // Only shot.bmp may be in the folder after a refusal.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path(".")), fs::directory_iterator()), 1) << "a file was made";
#else
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(std::holds_alternative<Bitmap>(DecodeBitmap(dir.Read(c.name))));
#endif
  }
}

TEST_F(InspectFaults, AnOriginWhoseAreaMissesThePictureIsRefused) {
  // Each origin puts the whole area off one side: "-848,0" ends at column -1 and "1280,0" starts
  // one past the last column. The largest values test sums beyond 32 bits: 2147482800 + 848 is
  // 2147483648, one past the largest int, while 2147483047 + 600 is exactly the largest.
  const char* origins[] = {"-5000,-5000",
                           "-848,0",
                           "0,-600",
                           "1280,0",
                           "0,1024",
                           "-848,-600",
                           "2147483647,2147483647",
                           "-2147483648,-2147483648",
                           "2147483647,-2147483648",
                           "-2147483648,500",
                           "2147483000,0",
                           "0,2147483000",
                           "2147482800,2147483047"};
  for (const char* origin : origins) {
    // With or without --annotate the refusal is the same, nothing goes to standard output and no
    // copy is made.
    for (const bool annotate : {false, true}) {
      SCOPED_TRACE(std::string(origin) + (annotate ? " annotated" : ""));
      std::vector<std::string> args = {picture, "--origin", origin};
      if (annotate) args.insert(args.end(), {"--annotate", dir.Utf8(dir.Path("out.bmp"))});
      const Outcome o = Inspect(args);
      EXPECT_EQ(o.status, kUsageError);
      EXPECT_EQ(o.err, kOutside);
      EXPECT_TRUE(o.out.empty());
      EXPECT_FALSE(fs::exists(dir.Path("out.bmp")));
    }
  }
}

TEST_F(InspectFaults, AnAreaPartlyOutsideIsReadAndSaidSo) {
  const std::string out = dir.Utf8(dir.Path("out.bmp"));
  // "-847,-599" leaves only the area's last pixel on the picture, at 0,0, and "1279,1023" only its
  // first, at the picture's last pixel.
  for (const char* origin : {"-847,-599", "1279,1023", "-400,500", "1000,0", "0,-1"}) {
    SCOPED_TRACE(origin);
    const Outcome text = Inspect({picture, "--origin", origin, "--annotate", out});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find(kPartly), std::string::npos) << text.out;
    const Outcome json = Inspect({picture, "--origin", origin, "--json"});
    EXPECT_NE(json.out.find(", \"partly_outside_picture\": true}"), std::string::npos) << json.out;
    auto annotated = DecodeBitmap(dir.Read("out.bmp"));
    ASSERT_TRUE(std::holds_alternative<Bitmap>(annotated));
    // The annotated copy keeps the whole picture's size, not the area's.
    EXPECT_EQ(std::get<Bitmap>(annotated).size, (Size{1280, 1024}));
  }
  // 432 + 848 is 1280 and 424 + 600 is 1024, so the area ends exactly on the picture's edge and
  // lies wholly inside.
  const Outcome inside = Inspect({picture, "--origin", "432,424", "--json"});  // the area's far corner on the picture's
  EXPECT_EQ(inside.status, 0);
  EXPECT_EQ(inside.out.find("partly_outside"), std::string::npos) << inside.out;
}

TEST_F(InspectFaults, NamesOutsideAsciiWork) {
  // Cyrillic and Japanese names for both input and output; finding "Okay!" shows the picture was
  // read through the name.
  const std::string input = dir.Write("снимок 画面.bmp", shot);
  const std::string output = dir.Utf8(dir.Path("пометки 注釈.bmp"));
  const Outcome o = Inspect({input, "--origin", "10,20", "--annotate", output});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("\"Okay!\""), std::string::npos) << o.out;
  EXPECT_TRUE(std::holds_alternative<Bitmap>(DecodeBitmap(dir.Read("пометки 注釈.bmp"))));
}

TEST_F(InspectFaults, MessagesSayWhatHappened) {
  const std::string missing = dir.Utf8(dir.Path("missing.bmp"));
  EXPECT_EQ(Inspect({missing, "--origin", "0,0"}).err,
            "gemwright-inspect: cannot open " + missing + ": " + Reason(ENOENT) + "\n");
  const std::string folder = dir.Utf8(dir.Path("sub"));
  fs::create_directories(dir.Path("sub"));
  const Outcome fromFolder = Inspect({folder, "--origin", "0,0"});
  EXPECT_EQ(fromFolder.status, kUsageError);
#ifdef _WIN32
  // On Windows opening a folder already fails; elsewhere the open succeeds and the read fails.
  EXPECT_EQ(fromFolder.err, "gemwright-inspect: cannot open " + folder + ": " + Reason(EACCES) + "\n");
#else
  EXPECT_EQ(fromFolder.err, "gemwright-inspect: cannot read " + folder + ": " + Reason(EISDIR) + "\n");
#endif
  const std::string os2 =
      dir.Write("os2.bmp", "BM" + std::string(12, '\0') + std::string("\x0C\0\0\0", 4) + std::string(60, '\0'));
  EXPECT_EQ(Inspect({os2, "--origin", "0,0"}).err,
            "gemwright-inspect: " + os2 + ": OS/2 bitmap headers are not supported\n");
}

TEST_F(InspectFaults, ARepeatedOptionIsAnError) {
  // The second last argument in each case is the repeated option, and the message must name it.
  const std::vector<std::vector<std::string>> cases = {
      {picture, "--origin", "10,20", "--json", "--json"},
      {picture, "--origin", "10,20", "--origin", "0,0"},
      {picture, "--origin", "10,20", "--annotate", "a.bmp", "--annotate", "b.bmp"},
  };
  for (const auto& args : cases) {
    const Outcome o = Inspect(args);
    EXPECT_EQ(o.status, kUsageError);
    EXPECT_TRUE(o.err.starts_with("gemwright-inspect: option " + args[args.size() - 2] + " given more than once\n"))
        << o.err;
    EXPECT_TRUE(o.out.empty());
  }
  // The first --annotate name must not have been written either.
  EXPECT_FALSE(fs::exists("a.bmp"));
}

// Standard output that takes nothing, as a full disk or a closed pipe.
class RefusingBuffer : public std::streambuf {
 protected:
  // Every write overflows and is refused, so the stream fails as it would on a full disk.
  int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST_F(InspectFaults, AReportThatCannotBeWrittenIsAnError) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{picture, "--origin", "10,20"},
                                               std::vector<std::string>{picture, "--origin", "10,20", "--json"}}) {
    RefusingBuffer refusing;
    std::ostream out(&refusing);
    std::ostringstream err;
    // Both the text and the JSON report must notice the failed output and return kUsageError.
    EXPECT_EQ(RunInspect(args, out, err), kUsageError);
    EXPECT_EQ(err.str(), "gemwright-inspect: cannot write the report to standard output\n");
  }
}

}  // namespace
}  // namespace gw::inspect
