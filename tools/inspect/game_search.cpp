#include "tools/inspect/game_search.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <numeric>

#include "engine/board_table.h"
#include "engine/game_area.h"
#include "tools/inspect/place_groups.h"
#include "tools/inspect/screen_scan.h"

namespace gw::inspect {

namespace {

const ScreenCheck& CheckOf(const Place& place) { return kScreenChecks[place.screen - 1u]; }

// A board whose cells read; any other place stands on two points.
bool ReadsBoard(const Place& place) { return place.evidence > kPointEvidence; }

// The board's frame and every one of its cells.
bool ReadsWholeBoard(const Place& place) { return place.evidence == kPointEvidence + kBoardSize * kBoardSize; }

bool AreasOverlap(Point a, Point b) {
  return std::abs(std::int64_t{a.x} - b.x) < kGameArea.width && std::abs(std::int64_t{a.y} - b.y) < kGameArea.height;
}

// Wherever the place fits, its game area would overlap the board's.
bool OverBoard(const Place& place, const Place& board) {
  const Rect& o = place.origins;
  return AreasOverlap({o.left, o.top}, board.best) && AreasOverlap({o.right - 1, o.bottom - 1}, board.best);
}

// How a place's game area lies on the picture, best first. (Its screen's two
// points lie on the picture, so some of it always does.)
enum class Lies { Inside, PartlyOff, MostlyOff };

Lies HowItLies(const Place& place, const Rect& picture) {
  const Point o = place.best;
  const std::int64_t width = std::min<std::int64_t>(std::int64_t{o.x} + kGameArea.width, picture.right) -
                             std::max<std::int64_t>(o.x, picture.left);
  const std::int64_t height = std::min<std::int64_t>(std::int64_t{o.y} + kGameArea.height, picture.bottom) -
                              std::max<std::int64_t>(o.y, picture.top);
  const std::int64_t whole = std::int64_t{kGameArea.width} * kGameArea.height;
  if (width * height == whole) return Lies::Inside;
  return 2 * width * height < whole ? Lies::MostlyOff : Lies::PartlyOff;
}

// The stronger evidence first; of equal evidence, the place that lies more on
// the picture, then the first in reading order.
bool RanksBefore(const Place& a, const Place& b, const Rect& picture) {
  if (a.evidence != b.evidence) return a.evidence > b.evidence;
  const Lies aLies = HowItLies(a, picture);
  const Lies bLies = HowItLies(b, picture);
  if (aLies != bLies) return aLies < bLies;
  return ReadingOrder(a.best, b.best);
}

// Places of two points and one screen whose game areas overlap are pieces of
// one dialogue (a textured panel matches here and there), not two games.
// The places come ranked, and each piece goes into the first of its dialogue,
// whose origin is kept: a piece on the picture is never given up for one
// partly off it.
std::vector<Place> Joined(const std::vector<Place>& places) {
  std::vector<std::size_t> group(places.size());
  std::iota(group.begin(), group.end(), std::size_t{0});
  const auto root = [&](std::size_t i) {
    while (group[i] != i) i = group[i] = group[group[i]];
    return i;
  };
  for (std::size_t i = 0; i < places.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      const Place& a = places[i];
      const Place& b = places[j];
      if (ReadsBoard(a) || ReadsBoard(b) || a.screen != b.screen || !AreasOverlap(a.best, b.best)) continue;
      const std::size_t ra = root(i);
      const std::size_t rb = root(j);
      group[std::max(ra, rb)] = std::min(ra, rb);
    }
  }
  std::vector<Place> joined;
  std::vector<std::size_t> at(places.size());
  for (std::size_t i = 0; i < places.size(); ++i) {
    const std::size_t r = root(i);
    if (r == i) {
      at[i] = joined.size();
      joined.push_back(places[i]);
    } else {
      Absorb(joined[at[r]], places[i]);
    }
  }
  return joined;
}

Fit FitOf(const Place& place) {
  const ScreenCheck& check = CheckOf(place);
  return {place.best, {&check, check.action == CheckAction::Gate}, place.evidence, place.alike};
}

// The places ranked by their evidence, weaker ones that are no rivals left
// out. A place of two points is no rival to a board it would overlap wherever
// it fits (two games cannot overlap, and a board's jewels match two points by
// chance), nor anywhere to a board read whole, its frame and every cell. A
// place mostly off the picture is no rival to one more on it that stands on
// as much evidence. No place is left out for a weaker one.
std::vector<Fit> Weighed(std::vector<Place> places, const Rect& picture) {
  std::ranges::sort(places, [&](const Place& a, const Place& b) { return RanksBefore(a, b, picture); });
  std::vector<Place> boards;
  std::ranges::copy_if(places, std::back_inserter(boards), ReadsBoard);
  const bool wholeBoard = std::ranges::any_of(boards, ReadsWholeBoard);
  std::erase_if(places, [&](const Place& p) {
    return !ReadsBoard(p) &&
           (wholeBoard || std::ranges::any_of(boards, [&](const Place& board) { return OverBoard(p, board); }));
  });
  places = Joined(places);
  int strongestOn = -1;  // the most evidence of a place not mostly off the picture
  for (const Place& p : places) {
    if (HowItLies(p, picture) != Lies::MostlyOff) strongestOn = std::max(strongestOn, p.evidence);
  }
  std::erase_if(places,
                [&](const Place& p) { return HowItLies(p, picture) == Lies::MostlyOff && p.evidence <= strongestOn; });
  std::vector<Fit> fits;
  for (const Place& place : places) fits.push_back(FitOf(place));
  return fits;
}

std::string Refusal(const std::string& what, std::size_t limit, const char* kind) {
  return what + " more than " + std::to_string(limit) + " " + kind +
         " in the picture; give the game's origin with --origin X,Y";
}

}  // namespace

GameSearch FindGame(const ScreenCopy& copy) {
  ScreenScan scan(copy);
  const Rect origins = scan.Origins();
  PlaceGroups groups(copy, origins.left, kMaxBoardReadings);
  std::vector<Place> places;
  bool tooMany = false;
  const PlaceSink keep = [&](const Place& place) {
    if (PlacesNothing(place.origins)) return;
    tooMany = tooMany || places.size() == kMaxPlaces;
    if (!tooMany) places.push_back(place);
  };
  for (std::int32_t y = origins.top; y < origins.bottom && !tooMany && !groups.OverBudget(); ++y) {
    groups.AddRow(scan.NextRow(), y, keep);
  }
  groups.Finish(keep);
  if (tooMany) return {{}, Refusal("the game's screens fit", kMaxPlaces, "places")};
  if (groups.OverBudget()) {
    return {{}, Refusal("the pause button and the board's edge fit", kMaxBoardReadings, "origins")};
  }
  return {Weighed(places, copy.Area()), std::nullopt};
}

}  // namespace gw::inspect
