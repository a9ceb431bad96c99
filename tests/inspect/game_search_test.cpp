// The origin search on screenshots of the practice game's pages: boards at
// origins of both parities, against every edge, partly off the picture, two
// games in one picture and none; the report it leads to is the one given
// with the origin. Places weighed by what they stand on, plain pictures,
// pictures refused, and the scan agreeing with the turn at every origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>

#include "engine/screen_checks.h"
#include "pictures/png_file.h"
#include "practice_game/dialogues.h"
#include "tests/inspect/game_canvas.h"
#include "tests/inspect/inspect_outcome.h"
#include "tests/inspect/temp_folder.h"
#include "tools/inspect/game_search.h"
#include "tools/inspect/inspect_command.h"
#include "tools/inspect/screen_scan.h"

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
    const std::vector<Fit> fits = FindGame(CopyOf(BoardsAt({c.origin}))).places;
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
    for (const Fit& fit : FindGame(CopyOf(canvas)).places) found.push_back(fit.origin);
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
    const std::vector<Fit> fits = FindGame(CopyOf(canvas)).places;
    const bool offered = std::ranges::any_of(fits, [&](const Fit& fit) {
      return RowNumber(*fit.decision.check) == dialogue.row && !fit.decision.boardVisible;
    });
    EXPECT_TRUE(offered);
    // A textured panel matches here and there: its pieces are one place.
    for (std::size_t i = 0; i < fits.size(); ++i) {
      for (std::size_t j = 0; j < i; ++j) {
        const bool overlap =
            std::abs(fits[i].origin.x - fits[j].origin.x) < 848 && std::abs(fits[i].origin.y - fits[j].origin.y) < 600;
        EXPECT_FALSE(overlap && fits[i].decision.check == fits[j].decision.check)
            << Text(fits[i].origin) << " and " << Text(fits[j].origin);
      }
    }
  }
}

// A board page whose jewels happen to carry the colours of a dialogue's two
// points, for a game area `at` from the page's origin.
practice::PageImage BoardMatching(int row, Point at) {
  practice::PageImage page = practice::RenderPage(test::RandomBoardPage(3));
  const ScreenCheck& check = kScreenChecks[static_cast<std::size_t>(row - 1)];
  for (const SamplePoint& p : {check.first, check.second}) {
    page.Set({at.x + p.offset.x, at.y + p.offset.y}, p.reference);
  }
  return page;
}

TEST(GameSearch, ABoardOutweighsDialoguesOnItsOwnJewels) {
  struct Case {
    const char* name;
    int row;
    Point at;  // where the chance dialogue's game area would lie, from the board's
  };
  const Case cases[] = {
      {"Okay!", 2, {50, 0}},
      {"< back <", 8, {300, 200}},
      {"Continue", 9, {40, 60}},
      {"No", 11, {20, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap canvas = test::Canvas(kScreen);
    test::Paste(canvas, BoardMatching(c.row, c.at), {301, 200});
    const std::vector<Fit> fits = FindGame(CopyOf(canvas)).places;
    ASSERT_EQ(fits.size(), 1u);
    EXPECT_EQ(fits[0].origin, (Point{301, 200}));
    EXPECT_TRUE(fits[0].decision.boardVisible);
  }
}

// A board page whose first cell (1, 1) shows the desktop: its board reads
// all its cells but one.
practice::PageImage BoardWithACellHidden(std::uint64_t seed) {
  practice::PageImage page = practice::RenderPage(test::RandomBoardPage(seed));
  page.Fill({kFirstCell.x - 20, kFirstCell.y - 20, kFirstCell.x + 45, kFirstCell.y + 45}, test::kDesktop);
  return page;
}

// A dialogue beside a board, whatever the fit of its button, is no piece of
// it. (The board reads all its cells but one, so that the dialogue is its
// rival: a board read whole would outweigh it.)
TEST(GameSearch, ADialogueBesideABoardIsAPlaceOfItsOwn) {
  practice::PageState dialogue = test::RandomBoardPage(4);
  dialogue.row = 2;
  Bitmap canvas = test::Canvas(kScreen);
  test::Paste(canvas, BoardWithACellHidden(3), {10, 200});
  test::Paste(canvas, practice::RenderPage(dialogue), {862, 200});
  const std::vector<Fit> fits = FindGame(CopyOf(canvas)).places;
  EXPECT_TRUE(std::ranges::any_of(fits, [](const Fit& f) {
    return f.decision.boardVisible && f.origin == Point{10, 200};
  }));
  EXPECT_TRUE(std::ranges::any_of(fits, [](const Fit& f) { return RowNumber(*f.decision.check) == 2; }));
}

// The colours of the screen check of `row` at its two points for the origin
// `at`: a place of two points where no game is.
void PaintChancePlace(Bitmap& canvas, int row, Point at) {
  const ScreenCheck& check = kScreenChecks[static_cast<std::size_t>(row - 1)];
  for (const SamplePoint& p : {check.first, check.second}) {
    canvas.pixels[static_cast<std::size_t>((at.y + p.offset.y) * canvas.size.width + at.x + p.offset.x)] = p.reference;
  }
}

// Checks whose two points no other check's fit alike.
constexpr int kBackRow = 8;  // "< back <": its two points lie near the game area's top left corner
constexpr int kNoRow = 11;   // "No", on the panel's colours

// The places' origins in their order, "x,y x,y ...".
std::string OriginsOf(const std::vector<Fit>& fits) {
  std::string origins;
  for (const Fit& fit : fits) origins += (origins.empty() ? "" : " ") + Text(fit.origin);
  return origins;
}

// A board read with all its cells, its frame and 81 of them, is the game:
// places of two points elsewhere in the picture are chance, and no rivals.
// A board read in part leaves them in the list, after it.
TEST(GameSearch, ABoardReadWholeOutweighsPlacesOfTwoPointsAnywhere) {
  struct Case {
    const char* name;
    practice::PageImage board;
    const char* expected;
  };
  const Case cases[] = {
      {"every cell read", practice::RenderPage(test::RandomBoardPage(3)), "1000,400"},
      {"a cell hidden", BoardWithACellHidden(3), "1000,400 50,50 100,200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap canvas = test::Canvas(kScreen);
    test::Paste(canvas, c.board, {1000, 400});
    PaintChancePlace(canvas, kBackRow, {50, 50});
    PaintChancePlace(canvas, kNoRow, {100, 200});
    EXPECT_EQ(OriginsOf(FindGame(CopyOf(canvas)).places), c.expected);
  }
}

// Places are listed by their evidence, and of equal evidence those wholly on
// the picture first, then those partly off it, each in reading order: a
// dialogue on the picture comes before chance places partly off it, though
// they come first in reading order, and a chance piece of a dialogue partly
// off the picture does not take the place of the dialogue on it. A board
// mostly off the picture, which reads some of its cells, is no weaker than a
// place of two points on it.
TEST(GameSearch, ListsPlacesByEvidenceThenThoseOnThePictureFirst) {
  // The "Continue" dialogue's button fits its check from 23 pixels left of
  // the page's origin on, and the "Okay" check 13 pixels lower; the "< back <"
  // arrow fits its check first 3 pixels right of the page's origin and 4 up.
  practice::PageState dialogue = test::RandomBoardPage(5);
  dialogue.row = 9;
  practice::PageState back = test::RandomBoardPage(5);
  back.row = kBackRow;
  struct Case {
    const char* name;
    practice::PageImage page;
    Point pageAt;
    std::vector<Point> chances;
    const char* expected;
  };
  const Case cases[] = {
      {"a dialogue on the picture, chance places partly off it",
       practice::RenderPage(dialogue),
       {301, 400},
       {{1300, 10}, {1250, 700}},
       "278,400 278,413 1300,10 1250,700"},
      {"a board mostly off the picture, a chance place on it",
       practice::RenderPage(test::RandomBoardPage(3)),
       {kScreen.width - 300, 300},
       {{100, 100}},
       "1620,300 100,100"},
      {"a dialogue on the picture, a chance piece of it partly off",
       practice::RenderPage(back),
       {700, 300},
       {{1300, 10}},
       "703,296"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap canvas = test::Canvas(kScreen);
    test::Paste(canvas, c.page, c.pageAt);
    for (const Point at : c.chances) PaintChancePlace(canvas, kBackRow, at);
    EXPECT_EQ(OriginsOf(FindGame(CopyOf(canvas)).places), c.expected);
  }
}

// The "Okay!" checks fit the "Continue Game" button where their game areas
// would lie mostly above the picture: the one place on it is the dialogue.
TEST(GameSearch, PlacesMostlyOffThePictureAreNoRivals) {
  test::TempFolder dir;
  for (const int top : {-100, -120}) {
    SCOPED_TRACE(top);
    practice::PageState page = test::RandomBoardPage(5);
    page.row = 1;
    Bitmap canvas = test::Canvas(kScreen);
    test::Paste(canvas, practice::RenderPage(page), {301, top});
    const std::vector<Fit> fits = FindGame(CopyOf(canvas)).places;
    ASSERT_EQ(fits.size(), 1u);
    EXPECT_EQ(RowNumber(*fits[0].decision.check), 1);
    EXPECT_EQ(fits[0].origin.y, top);
    const Outcome json = Inspect({dir.Write("top.bmp", EncodeBitmap(canvas)), "--json"});
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"screen\": \"Continue Game\""), std::string::npos) << json.out;
  }
}

// A plain picture of any colour the checks look for fits everywhere or
// nowhere, which places no game; the search keeps no growing list for it.
TEST(GameSearch, APlainPictureHoldsNoGame) {
  for (const Colour colour : test::CheckColours()) {
    SCOPED_TRACE(colour);
    const GameSearch search = FindGame(CopyOf(test::Plain({1000, 700}, colour)));
    EXPECT_TRUE(search.places.empty());
    EXPECT_FALSE(search.refused);
  }
}

// Pictures no screenshot looks like: thousands of separate places, or the
// pause button and the board's edge over a wide area.
TEST(GameSearch, APictureOfTooManyPlacesIsRefused) {
  Bitmap backLinks = test::Canvas({660, 200});
  for (int y = 0; y < 192; y += 3) {
    for (int x = 0; x < 650; x += 10) {
      backLinks.pixels[static_cast<std::size_t>(y * 660 + x)] = kScreenChecks[7].first.reference;
      backLinks.pixels[static_cast<std::size_t>(y * 660 + x + 8)] = Rgb(255, 255, 255);
    }
  }
  Bitmap gates = test::Canvas({700, 650});
  for (int y = 0; y < 650; ++y) {
    for (int x = 0; x < 650; ++x) {
      const bool pause = y < 100 && (x < 200 || (x >= 400 && x < 600));
      const bool edge = y >= 543;
      if (pause || edge)
        gates.pixels[static_cast<std::size_t>(y * 700 + x)] = pause ? Rgb(22, 67, 245) : Rgb(255, 255, 254);
    }
  }
  struct Case {
    const char* name;
    const Bitmap& picture;
    const char* error;
  };
  const Case cases[] = {
      {"4160 back links", backLinks,
       "gemwright-inspect: the game's screens fit more than 4096 places in the picture; give the game's origin with "
       "--origin X,Y\n"},
      {"40000 origins of the gate", gates,
       "gemwright-inspect: the pause button and the board's edge fit more than 32768 origins in the picture; give the "
       "game's origin with --origin X,Y\n"},
  };
  test::TempFolder dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome o = Inspect({dir.Write("many.bmp", EncodeBitmap(c.picture))});
    EXPECT_EQ(o.status, kUsageError);
    EXPECT_EQ(o.err, c.error);
    EXPECT_TRUE(o.out.empty());
  }
}

// The colours the screen checks look for, also a little off in one channel:
// within, at and past the edge of the tolerances (5 and 7); white and the
// desktop.
std::vector<Colour> SpeckleColours() {
  std::vector<Colour> colours = {Rgb(255, 255, 255), test::kDesktop};
  int channel = 0;
  for (const Colour c : test::CheckColours()) {
    for (const int off : {0, 4, 5, 6, 7}) {
      std::array<int, 3> rgb = {RedOf(c), GreenOf(c), BlueOf(c)};
      int& value = rgb[static_cast<std::size_t>(channel++ % 3)];
      value = value >= off ? value - off : value + off;
      colours.push_back(Rgb(rgb[0], rgb[1], rgb[2]));
    }
  }
  return colours;
}

Bitmap Speckled(Size size, std::uint64_t seed) {
  const std::vector<Colour> colours = SpeckleColours();
  practice::GameRandom random(seed);
  Bitmap picture = test::Canvas(size);
  for (Colour& pixel : picture.pixels) pixel = colours[static_cast<std::size_t>(random.Below(int(colours.size())))];
  return picture;
}

// The scan reads the picture its own way, once per pixel; at every origin it
// must say what a turn says there.
TEST(ScreenScan, AgreesWithTheTurnAtEveryOrigin) {
  practice::PageState dialogue = test::RandomBoardPage(9);
  dialogue.row = 8;
  Bitmap pages = test::Canvas({900, 620});
  test::Paste(pages, practice::RenderPage(dialogue), {-30, 40});
  test::Paste(pages, practice::RenderPage(test::RandomBoardPage(9)), {400, -20});
  struct Case {
    const char* name;
    Bitmap picture;
  };
  const Case cases[] = {
      {"speckles", Speckled({150, 90}, 1)},
      {"a wide strip of speckles", Speckled({700, 12}, 2)},
      {"a tall strip of speckles", Speckled({9, 640}, 3)},
      {"one white pixel", {{1, 1}, {Rgb(255, 255, 255)}}},
      {"pages cut by the edges", pages},
  };
  std::size_t fits = 0;  // so that the cases are seen to hold some
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScreenCopy copy = CopyOf(c.picture);
    ScreenScan scan(copy);
    const Rect origins = scan.Origins();
    std::size_t differ = 0;
    for (std::int32_t y = origins.top; y < origins.bottom; ++y) {
      const std::vector<std::uint8_t>& row = scan.NextRow();
      for (std::int32_t x = origins.left; x < origins.right; ++x) {
        const ScreenDecision turn = RecogniseScreen(copy, {x, y});
        const ScreenCheck& check = *turn.check;
        const bool fit = (check.action != CheckAction::Gate || turn.boardVisible) &&
                         copy.Area().Contains({x + check.first.offset.x, y + check.first.offset.y}) &&
                         copy.Area().Contains({x + check.second.offset.x, y + check.second.offset.y});
        fits += fit;
        differ += row[static_cast<std::size_t>(x - origins.left)] != (fit ? RowNumber(check) : 0);
      }
    }
    EXPECT_EQ(differ, 0u);
  }
  EXPECT_GT(fits, 100u);
}

}  // namespace
}  // namespace gw::inspect
