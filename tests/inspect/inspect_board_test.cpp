/*
 * Tests the inspect command end to end on a painted board screenshot. SetUp paints the nine-row
 * board from kRows and the pause button with BoardPainter, copies its 848 x 600 game area into a
 * 1024 x 768 neutral screen at kOrigin, and writes that screen as a bitmap in a folder of its own.
 * Run passes the file with the matching --origin and any extra options to RunInspect, and returns
 * standard output. The tests check the JSON report, the text report and annotated copies in both
 * picture formats.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "board_painter.h"
#include "board_text.h"
#include "engine/cell_geometry.h"
#include "pictures/bitmap_file.h"
#include "pictures/bitmap_or_png.h"
#include "pictures/png_file.h"
#include "tools/inspect/inspect_command.h"

namespace gw::inspect {
namespace {

namespace fs = std::filesystem;

// Where the game area sits in the screen; Run passes the same point as "121,77", and the two must
// agree or the board is read at the wrong place.
constexpr Point kOrigin{121, 77};

// One three-match waits at the bottom left; one cell top right is blocked.
const gw::test::BoardRows kRows = {
    ". . . . . . . . 2*", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
    ". . . . . . . . .",  ". . . . . . . . .", ". . . . . . . . .", "0 0 1 0 . . . . .",
};

class InspectBoardTest : public testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder name, so each test writes into a folder of its own,
    // which TearDown removes.
    dir_ = fs::temp_directory_path() /
           ("gemwright-inspect-board-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir_);
    gw::test::BoardPainter painter(kOrigin);
    painter.PaintBoard(gw::test::ParseBoard(kRows));
    painter.PaintPauseButton();
    // The area copied below spans columns 121 to 968 and rows 77 to 676, so it fits in this
    // screen; pixel x, y of the area lands at index (77 + y) * 1024 + 121 + x, for example 78969
    // for 0, 0.
    screen_ = Bitmap{{1024, 768}, std::vector<Colour>(1024 * 768, gw::test::kNeutral)};
    const std::vector<Colour>& area = painter.GameArea();
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 848; ++x) {
        screen_.pixels[static_cast<std::size_t>((kOrigin.y + y) * 1024 + kOrigin.x + x)] =
            area[static_cast<std::size_t>(y * 848 + x)];
      }
    }
    path_ = (dir_ / "board.bmp").string();
    std::ofstream(path_, std::ios::binary) << EncodeBitmap(screen_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Options in extra follow the picture and origin. EXPECT rather than ASSERT keeps the output
  // coming back even when the status is not 0, and the error text is shown then.
  std::string Run(std::vector<std::string> extra) {
    std::vector<std::string> args = {path_, "--origin", "121,77"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    EXPECT_EQ(RunInspect(args, out, err), 0) << err.str();
    return out.str();
  }

  fs::path dir_;
  std::string path_;
  Bitmap screen_;
};

TEST_F(InspectBoardTest, JsonReportsBoardBlockedCellsAndMove) {
  const std::string json = Run({"--json"});
  // Cells read as -1 are empty and the others give the number from kRows; the loop adds rows 2 to
  // 8, which makes nine rows with the first and last.
  const std::string empty = "[-1, -1, -1, -1, -1, -1, -1, -1, -1]";
  const std::string free = "[false, false, false, false, false, false, false, false, false]";
  std::string board = "[[-1, -1, -1, -1, -1, -1, -1, -1, 2]";
  std::string blocked = "[[false, false, false, false, false, false, false, false, true]";
  for (int row = 2; row <= 8; ++row) {
    board += ", " + empty;
    blocked += ", " + free;
  }
  board += ", [0, 0, 1, 0, -1, -1, -1, -1, -1]]";
  blocked += ", " + free + "]";
  // Coordinates read as column, row counted from 1: swapping the 1 at 3,9 with the 0 at 4,9 leaves
  // the bottom row as 0 0 0 1, the three-match the status names. Only the top right cell, marked
  // 2* in kRows, is blocked.
  EXPECT_EQ(json, "{\"origin\": [121, 77], \"screen\": \"board\", \"row\": 14, \"action\": \"board\", \"board\": " +
                      board + ", \"blocked\": " + blocked +
                      ", \"move\": {\"kind\": \"swap\", \"first\": [3, 9], \"second\": [4, 9], \"status\": \"3-match: "
                      "3,9\"}}\n");
}

TEST_F(InspectBoardTest, TextShowsTheBoardAndTheMove) {
  const std::string text = Run({});
  EXPECT_NE(text.find("Screen: the jewel board"), std::string::npos) << text;
  // The # after the 2 marks the blocked cell in the text table.
  EXPECT_NE(text.find("  -1   -1   -1   -1   -1   -1   -1   -1    2#"), std::string::npos) << text;
  EXPECT_NE(text.find("   0    0    1    0   -1 "), std::string::npos) << text;
  EXPECT_NE(text.find("Move: \"3-match: 3,9\": swap 3,9 with 4,9"), std::string::npos) << text;
}

TEST_F(InspectBoardTest, AnnotationMarksReadingsAndMoveInEitherFormat) {
  // The format follows the last extension whatever its case, so "annotated.Png" is a PNG and
  // "annotated.png.bmp" a bitmap.
  const std::pair<const char*, std::string_view> outputs[] = {{"annotated.bmp", "BM"},
                                                              {"annotated.png", kPngSignature},
                                                              {"annotated.Png", kPngSignature},
                                                              {"annotated.png.bmp", "BM"}};
  for (const auto& [name, start] : outputs) {
    SCOPED_TRACE(name);
    const std::string out = (dir_ / name).string();
    Run({"--annotate", out});
    std::ifstream file(out, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    EXPECT_TRUE(bytes.str().starts_with(start));
    auto decoded = DecodePicture(bytes.str());
    ASSERT_TRUE(std::holds_alternative<Bitmap>(decoded));
    const Bitmap& picture = std::get<Bitmap>(decoded);
    ASSERT_EQ(picture.size, screen_.size);
    // Pictures keep the screen's width of 1024, so the index is y * 1024 + x.
    auto at = [&](Point p) { return picture.pixels[static_cast<std::size_t>(p.y * 1024 + p.x)]; };
    EXPECT_EQ(at({kOrigin.x + 7, kOrigin.y + 7}), Rgb(0, 255, 0));        // the gate's point, recognised
    EXPECT_EQ(at({kOrigin.x + 400, kOrigin.y + 128}), Rgb(255, 0, 255));  // another check's point
    // The yellow outline is checked ten pixels right of the reference point of cell 1,1.
    const Point cell = CellReferencePoint(kOrigin, {1, 1});
    EXPECT_EQ(at({cell.x + 10, cell.y}), Rgb(255, 255, 0));  // cell outline
    const Point move = CellReferencePoint(kOrigin, {3, 9});
    EXPECT_EQ(at({move.x + 16, move.y + 16}), Rgb(255, 0, 0));  // the move's first cell
    std::size_t changed = 0;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) changed += picture.pixels[i] != screen_.pixels[i];
    // More than four changed pixels for each of the 81 cells.
    EXPECT_GT(changed, 81u * 4);
  }
}

}  // namespace
}  // namespace gw::inspect
