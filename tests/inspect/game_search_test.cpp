// The origin search on screenshots of the practice game's pages: boards at
// origins of both parities, against every edge, partly off the picture, two
// games in one picture and none; the report it leads to is the one given
// with the origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/screen_checks.h"
#include "platform/png_file.h"
#include "practice_game/dialogues.h"
#include "tests/inspect/game_canvas.h"
#include "tests/inspect/inspect_outcome.h"
#include "tests/inspect/temp_folder.h"
#include "tools/inspect/game_search.h"
#include "tools/inspect/inspect_command.h"

namespace gw::inspect {
namespace {

constexpr Size kScreen{1920, 1080};

using test::CopyOf;

Bitmap BoardsAt(std::initializer_list<Point> origins, std::uint64_t seed = 3) {
  Bitmap canvas = test::Canvas(kScreen);
  for (const Point origin : origins) test::Paste(canvas, practice::RenderPage(test::RandomBoardPage(seed++)), origin);
  return canvas;
}

using test::Inspect;
using test::Outcome;

std::string Text(Point p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

std::string FileOf(const Bitmap& picture, bool png) { return png ? EncodePng(picture) : EncodeBitmap(picture); }

struct BoardCase {
  const char* name;
  Point origin;
  bool partlyOutside;
};

const BoardCase kBoards[] = {
    {"top left corner", {0, 0}, false},
    {"odd x", {1, 0}, false},
    {"odd y", {0, 1}, false},
    {"both odd", {1, 1}, false},
    {"inside, even", {300, 200}, false},
    {"inside, odd", {301, 201}, false},
    {"inside, odd x and even y", {473, 288}, false},
    {"against the right edge", {kScreen.width - 848, 300}, false},
    {"against the right edge, odd", {kScreen.width - 849, 301}, false},
    {"against the bottom edge", {500, kScreen.height - 600}, false},
    {"against the bottom edge, odd", {501, kScreen.height - 601}, false},
    {"bottom right corner", {kScreen.width - 848, kScreen.height - 600}, false},
    {"partly off the left", {-7, 100}, true},
    {"partly off the top left, odd", {-6, -7}, true},
    {"partly off the right", {kScreen.width - 800, 100}, true},
    {"partly off the bottom", {300, kScreen.height - 560}, true},
    {"partly off the right and bottom, odd", {kScreen.width - 799, kScreen.height - 559}, true},
};

TEST(GameSearch, FindsABoardWhereverItLies) {
  for (const BoardCase& c : kBoards) {
    SCOPED_TRACE(c.name);
    const std::vector<Fit> fits = FindGame(CopyOf(BoardsAt({c.origin})));
    ASSERT_EQ(fits.size(), 1u);
    EXPECT_EQ(fits[0].origin, c.origin);
    EXPECT_TRUE(fits[0].decision.boardVisible);
  }
}

TEST(GameSearch, TheReportWithoutAnOriginIsTheReportWithIt) {
  test::TempFolder dir;
  bool png = false;
  for (const BoardCase& c : kBoards) {
    SCOPED_TRACE(c.name);
    png = !png;  // half the cases as PNG, named .bmp: the file's first bytes decide
    const std::string path = dir.Write("shot.bmp", FileOf(BoardsAt({c.origin}), png));
    const Outcome found = Inspect({path, "--json"});
    const Outcome given = Inspect({path, "--json", "--origin", Text(c.origin)});
    ASSERT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.out, given.out);
    EXPECT_TRUE(found.out.starts_with("{\"origin\": [" + std::to_string(c.origin.x) + ", " +
                                      std::to_string(c.origin.y) + "], \"screen\": \"board\""))
        << found.out;
    EXPECT_EQ(found.out.find("\"partly_outside_picture\": true") != std::string::npos, c.partlyOutside);
    const Outcome text = Inspect({path});
    EXPECT_TRUE(text.out.starts_with("Game origin: " + Text(c.origin) + " (found in the picture")) << text.out;
  }
}

TEST(GameSearch, ListsEveryPlaceWhenSeveralFitAndNoneWhenNothingDoes) {
  struct Case {
    const char* name;
    std::vector<Point> boards;
  };
  const Case cases[] = {
      {"nothing but the desktop", {}},
      {"a board whose pause button lies off the picture", {{-40, 100}}},
      {"a board whose board edge lies off the picture", {{300, kScreen.height - 500}}},
      {"two boards", {{10, 10}, {1000, 400}}},
      {"two boards of odd origins, side by side", {{11, 301}, {861, 301}}},
      {"three boards, one partly off the picture and over another", {{-3, 0}, {860, 0}, {1300, 479}}},
  };
  test::TempFolder dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap canvas = test::Canvas(kScreen);
    std::vector<Point> expected;
    std::uint64_t seed = 11;
    for (const Point origin : c.boards) {
      test::Paste(canvas, practice::RenderPage(test::RandomBoardPage(seed++)), origin);
      const bool visible = origin.x >= -7 && origin.y + 550 < kScreen.height;  // the gate's two points
      if (visible) expected.push_back(origin);
    }
    std::vector<Point> found;
    for (const Fit& fit : FindGame(CopyOf(canvas))) found.push_back(fit.origin);
    EXPECT_EQ(found, expected);

    const std::string path = dir.Write("shot.png", FileOf(canvas, true));
    const Outcome text = Inspect({path});
    const Outcome json = Inspect({path, "--json"});
    if (expected.empty()) {
      EXPECT_EQ(text.status, kUsageError);
      EXPECT_EQ(text.err, "gemwright-inspect: game not found in the picture\n");
    } else if (expected.size() > 1) {
      EXPECT_EQ(text.status, kSeveralPlaces);
      EXPECT_EQ(json.status, kSeveralPlaces);
      std::string list =
          "The game fits " + std::to_string(expected.size()) + " places in the picture; give one with --origin X,Y:\n";
      std::string candidates;
      for (const Point p : expected) {
        list += "  " + Text(p) + "  board (check 14)\n";
        candidates += std::string(candidates.empty() ? "" : ", ") + "{\"origin\": [" + std::to_string(p.x) + ", " +
                      std::to_string(p.y) + "], \"screen\": \"board\", \"row\": 14}";
      }
      EXPECT_EQ(text.out, list);
      EXPECT_EQ(json.out, "{\"candidates\": [" + candidates + "], \"more\": 0}\n");
    }
  }
}

// A dialogue's two sample points lie on plain button colours, which several
// neighbouring origins (and the other "Okay!" rows) see alike; the search
// offers the screen among what it finds, and the tool lists or takes it.
TEST(GameSearch, FindsEachDialogueAmongThePlacesThatFit) {
  for (const practice::Dialogue& dialogue : practice::kDialogues) {
    SCOPED_TRACE(dialogue.name);
    practice::PageState page = test::RandomBoardPage(5);
    page.row = dialogue.row;
    Bitmap canvas = test::Canvas(kScreen);
    test::Paste(canvas, practice::RenderPage(page), {301, 200});
    const std::vector<Fit> fits = FindGame(CopyOf(canvas));
    const bool offered = std::ranges::any_of(fits, [&](const Fit& fit) {
      return RowNumber(*fit.decision.check) == dialogue.row && !fit.decision.boardVisible;
    });
    EXPECT_TRUE(offered);
  }
}

}  // namespace
}  // namespace gw::inspect
