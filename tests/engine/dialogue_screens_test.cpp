// The game's dialogue screens, written out here as the game draws them
// rather than taken from the engine's table, so that a slip in the table
// (a point, a colour, a tolerance, a click rectangle or a settle time) shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/play_turn.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/game_page.h"
#include "tests/support/scripted_random.h"

namespace gw {
namespace {

enum class Kind { Click, Wait, Gate };

struct Probe {
  Point offset;
  std::vector<Colour> references;  // either one is accepted
};

struct Dialogue {
  std::string status;
  Probe first;
  Probe second;
  int tolerance;
  Kind kind;
  Point anchor;  // the click rectangle, from the game origin
  Size size;
  std::int32_t settle;  // at Speed 100, where the turn delay is 0
};

constexpr Colour kHover = Rgb(91, 160, 253);
constexpr Colour kBrown = Rgb(106, 42, 2);
constexpr Colour kGreen = Rgb(18, 85, 9);

Dialogue TallButton(const char* status, int y, Colour top, Point anchor, Size size) {
  return {status, {{400, y}, {top, kHover}}, {{400, y + 47}, {Rgb(90, 95, 211), kHover}}, 7, Kind::Click, anchor, size,
          500};
}

const std::vector<Dialogue> kDialogues = {
    TallButton("Continue Game", 128, Rgb(46, 145, 216), {356, 144}, {127, 15}),
    TallButton("Okay!", 458, Rgb(47, 146, 216), {398, 474}, {51, 16}),
    TallButton("Okay!", 483, Rgb(47, 146, 216), {398, 499}, {51, 16}),
    TallButton("Okay!", 496, Rgb(47, 146, 216), {398, 512}, {51, 16}),
    TallButton("Okay!", 478, Rgb(47, 146, 216), {398, 494}, {51, 16}),
    TallButton("Okay!", 490, Rgb(47, 146, 216), {398, 506}, {51, 16}),
    TallButton("Okay!", 464, Rgb(47, 146, 216), {398, 480}, {51, 16}),
    {"< back <",
     {{12, 25}, {Rgb(39, 87, 165)}},
     {{20, 25}, {Rgb(255, 255, 255)}},
     7,
     Kind::Click,
     {21, 19},
     {14, 14},
     1000},
    {"Continue",
     {{400, 380}, {Rgb(47, 146, 216), kHover}},
     {{400, 414}, {Rgb(90, 95, 211), kHover}},
     7,
     Kind::Click,
     {390, 391},
     {69, 12},
     500},
    {"Okay",
     {{400, 367}, {Rgb(47, 145, 216), kHover}},
     {{400, 401}, {Rgb(89, 96, 211), kHover}},
     7,
     Kind::Click,
     {406, 378},
     {36, 12},
     500},
    {"No", {{357, 151}, {kBrown}}, {{567, 442}, {kGreen}}, 5, Kind::Click, {386, 367}, {28, 18}, 500},
    {"Restart", {{434, 71}, {kBrown}}, {{565, 526}, {kGreen}}, 5, Kind::Click, {362, 396}, {86, 18}, 1000},
    {"Paused", {{410, 175}, {kBrown}}, {{567, 461}, {kGreen}}, 5, Kind::Wait, {}, {}, 200},
    {"No pause button", {{7, 7}, {Rgb(22, 67, 245)}}, {{52, 550}, {Rgb(255, 255, 254)}}, 5, Kind::Gate, {}, {}, 0},
};

constexpr Point kScreenOrigin{201, 150};
constexpr float kJustBelowOne = 0.99999994f;
const std::string kNothingRecognised = "No pause button";

struct TurnSeen {
  std::string status;
  std::vector<Point> clicks;
  std::int32_t elapsed;
};

// Turns at Speed 100 on one page, each showing only the colours it is given.
class Turns {
 public:
  Turns() { fake_.SetRunning(true); }

  // Paints the whole game area, and puts it back there after each turn.
  void Fill(Colour colour) {
    fill_ = colour;
    page_.Fill(colour);
  }

  // `where` is the click rectangle's draw for x and y.
  TurnSeen PlayOn(const std::vector<std::pair<Point, Colour>>& paints, float where = 0.0f) {
    for (const auto& [offset, colour] : paints) page_.Set(offset, colour);
    fake_.toolkit.SetLabelText(Label::lblInfo, "");
    fake_.pointer.events.clear();
    test::ScriptedRandom random;
    random.Queue({0.0f, where, where});  // the turn delay, then x and y
    const std::int32_t start = fake_.clock.Now();
    PlayTurn(fake_.Api(), random, picBack_, memory_, page_.Found(), 100);
    for (const auto& paint : paints) page_.Set(paint.first, fill_);
    return {fake_.toolkit.LabelText(Label::lblInfo), fake_.pointer.Clicks(), fake_.clock.Now() - start};
  }

 private:
  Colour fill_ = Rgb(10, 10, 10);
  fake::FakePlatform fake_;
  test::GamePage page_{fake_.desktop, kScreenOrigin, fill_};
  ScreenCopy picBack_;
  PlayMemory memory_;
};

std::string Text(Colour colour) {
  return "(" + std::to_string(colour & 0xFF) + ", " + std::to_string((colour >> 8) & 0xFF) + ", " +
         std::to_string((colour >> 16) & 0xFF) + ")";
}

std::string Text(Point offset) { return "(" + std::to_string(offset.x) + ", " + std::to_string(offset.y) + ")"; }

// Checks that the turn acted on `dialogue`: clicked its button (at the
// rectangle's top-left pixel), waited, or went past the gate to the board.
void ExpectActedOn(const Dialogue& dialogue, const TurnSeen& turn) {
  switch (dialogue.kind) {
    case Kind::Click:
      EXPECT_EQ(turn.status, dialogue.status);
      EXPECT_EQ(turn.clicks,
                (std::vector<Point>{{kScreenOrigin.x + dialogue.anchor.x, kScreenOrigin.y + dialogue.anchor.y}}));
      EXPECT_EQ(turn.elapsed, dialogue.settle);
      return;
    case Kind::Wait:
      EXPECT_EQ(turn.status, dialogue.status);
      EXPECT_TRUE(turn.clicks.empty());
      EXPECT_EQ(turn.elapsed, dialogue.settle);
      return;
    case Kind::Gate:
      EXPECT_NE(turn.status, kNothingRecognised);
      return;
  }
}

void ExpectNothingRecognised(const TurnSeen& turn) {
  EXPECT_EQ(turn.status, kNothingRecognised);
  EXPECT_TRUE(turn.clicks.empty());
}

TEST(DialogueScreens, EachIsRecognisedByEitherOfItsColours) {
  Turns turns;
  for (const Dialogue& dialogue : kDialogues) {
    for (const Colour first : dialogue.first.references) {
      for (const Colour second : dialogue.second.references) {
        SCOPED_TRACE(dialogue.status + " " + Text(first) + " " + Text(second));
        ExpectActedOn(dialogue, turns.PlayOn({{dialogue.first.offset, first}, {dialogue.second.offset, second}}));
      }
    }
  }
}

TEST(DialogueScreens, NeitherPointAloneIsEnough) {
  Turns turns;
  for (const Dialogue& dialogue : kDialogues) {
    SCOPED_TRACE(dialogue.status);
    ExpectNothingRecognised(turns.PlayOn({{dialogue.first.offset, dialogue.first.references[0]}}));
    ExpectNothingRecognised(turns.PlayOn({{dialogue.second.offset, dialogue.second.references[0]}}));
  }
}

TEST(DialogueScreens, ClickRectangleFarCorner) {
  Turns turns;
  for (const Dialogue& dialogue : kDialogues) {
    if (dialogue.kind != Kind::Click) continue;
    SCOPED_TRACE(dialogue.status);
    const TurnSeen turn = turns.PlayOn({{dialogue.first.offset, dialogue.first.references[0]},
                                        {dialogue.second.offset, dialogue.second.references[0]}},
                                       kJustBelowOne);
    EXPECT_EQ(turn.clicks, (std::vector<Point>{{kScreenOrigin.x + dialogue.anchor.x + dialogue.size.width - 1,
                                                kScreenOrigin.y + dialogue.anchor.y + dialogue.size.height - 1}}));
  }
}

// `colour` with one channel (0 red, 1 green, 2 blue) moved by `by`, upwards
// where that stays a channel value, else downwards.
Colour Moved(Colour colour, int channel, int by) {
  std::array<int, 3> rgb{colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
  int& value = rgb[static_cast<std::size_t>(channel)];
  value = value + by <= 255 ? value + by : value - by;
  return Rgb(rgb[0], rgb[1], rgb[2]);
}

// Every channel of every reference may differ by one less than the
// tolerance, and not by the tolerance itself.
TEST(DialogueScreens, ToleranceOfEachPointAndChannel) {
  Turns turns;
  for (const Dialogue& dialogue : kDialogues) {
    const std::array<std::pair<const Probe*, const Probe*>, 2> probes{
        {{&dialogue.first, &dialogue.second}, {&dialogue.second, &dialogue.first}}};
    // Named pointers, not a structured binding: clang 14 cannot capture one.
    for (const auto& pair : probes) {
      const Probe* moved = pair.first;
      const Probe* kept = pair.second;
      for (const Colour reference : moved->references) {
        for (int channel = 0; channel < 3; ++channel) {
          SCOPED_TRACE(dialogue.status + " at " + Text(moved->offset) + " colour " + Text(reference) + " channel " +
                       std::to_string(channel));
          const auto paint = [&](int by) {
            return turns.PlayOn({{moved->offset, Moved(reference, channel, by)}, {kept->offset, kept->references[0]}});
          };
          ExpectActedOn(dialogue, paint(dialogue.tolerance - 1));
          ExpectNothingRecognised(paint(dialogue.tolerance));
        }
      }
    }
  }
}

// The table is tried in its order: a screen that satisfies two rows is
// taken for the first of them.
TEST(DialogueScreens, TheEarlierRowWins) {
  Turns turns;
  for (std::size_t later = 1; later < kDialogues.size(); ++later) {
    const Dialogue& earlier = kDialogues[later - 1];
    const Dialogue& next = kDialogues[later];
    if (earlier.kind == Kind::Gate || next.kind == Kind::Gate) continue;
    SCOPED_TRACE(earlier.status + " before " + next.status);
    ExpectActedOn(earlier, turns.PlayOn({{next.first.offset, next.first.references[0]},
                                         {next.second.offset, next.second.references[0]},
                                         {earlier.first.offset, earlier.first.references[0]},
                                         {earlier.second.offset, earlier.second.references[0]}}));
  }
}

// The corners (black one of them) and the middle of the near-black cube,
// every channel at most 8: what a dark or unpainted game area shows.
std::vector<Colour> NearBlacks() {
  std::vector<Colour> colours;
  for (const int red : {0, 8}) {
    for (const int green : {0, 8}) {
      for (const int blue : {0, 8}) colours.push_back(Rgb(red, green, blue));
    }
  }
  colours.push_back(Rgb(4, 4, 4));
  return colours;
}

// A dark game area is never a screen to click, whole or with one point of a
// screen showing its colour: no point may take black for its colour, or a
// black page would be clicked as soon as the other point matched.
TEST(DialogueScreens, NoPointTakesBlackOrNearBlack) {
  Turns turns;
  for (const Colour dark : NearBlacks()) {
    turns.Fill(dark);
    SCOPED_TRACE("the game area " + Text(dark));
    ExpectNothingRecognised(turns.PlayOn({}));
    for (const Dialogue& dialogue : kDialogues) {
      for (const auto& [darkened, shown] :
           {std::pair{&dialogue.first, &dialogue.second}, std::pair{&dialogue.second, &dialogue.first}}) {
        for (const Colour colour : shown->references) {
          SCOPED_TRACE(dialogue.status + " at " + Text(darkened->offset) + " with " + Text(colour) + " at " +
                       Text(shown->offset));
          ExpectNothingRecognised(turns.PlayOn({{shown->offset, colour}}));
        }
      }
    }
  }
}

}  // namespace
}  // namespace gw
