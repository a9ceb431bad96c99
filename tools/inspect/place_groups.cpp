/*
 * Groups the rows of origins from a screen scan into places, with a union-find that never spans
 * more than two rows. Each row is cut into runs of one screen, each run a fresh node; runs are
 * joined to touching runs of the last row with the same screen, their places merged into the
 * lower-numbered root. A place that no run of the new row continues goes to the sink, and Carry
 * then compacts the survivors to one node per root, so nodes_ holds the last row's places first
 * and the new row's nodes after them. Each board origin read costs one reading from a fixed
 * budget.
 */
#include "tools/inspect/place_groups.h"

#include <algorithm>
#include <limits>

#include "engine/board_reading.h"
#include "engine/game_area.h"
#include "engine/screen_checks.h"
#include "tools/inspect/screen_scan.h"

namespace gw::inspect {

namespace {

// Screen numbers count from one, so the gate check, last in kScreenChecks, has their count as its
// number.
constexpr auto kGateScreen = static_cast<std::uint8_t>(kScreenChecks.size());

// The box around a place's origins and more; an empty place has none yet.
Rect Grown(const Place& place, const Rect& more) {
  // Evidence 0 marks a new node's empty place, whose origins box must not widen the result.
  if (place.evidence == 0) return more;
  const Rect& a = place.origins;
  return {std::min(a.left, more.left), std::min(a.top, more.top), std::max(a.right, more.right),
          std::max(a.bottom, more.bottom)};
}

int CellsRead(const ScreenCopy& copy, Point origin) {
  const BoardReading board = ReadBoard(copy, origin);
  int cells = 0;
  for (int x = 1; x <= kBoardSize; ++x) {
    // A cell counts when a test decided its code or it reads blocked; a full board counts
    // kBoardSize squared.
    for (int y = 1; y <= kBoardSize; ++y) cells += board.DecidedBy[x][y] != kNoTest || board.Blocked[x][y];
  }
  return cells;
}

}  // namespace

bool ReadingOrder(Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

void Absorb(Place& into, const Place& from) {
  // An empty place adds nothing, not even to alike.
  if (from.evidence == 0) return;
  into.origins = Grown(into, from.origins);
  // Equal evidence adds the other place's alike plus its own best: from.alike 3 makes into.alike
  // grow by 4.
  if (from.evidence == into.evidence) into.alike += from.alike + 1;
}

// The best origin of the two, the first in reading order of equal ones.
void Merge(Place& into, const Place& from) {
  const bool better =
      from.evidence > into.evidence || (from.evidence == into.evidence && ReadingOrder(from.best, into.best));
  // An empty `from` never takes over, even when its best comes first in reading order.
  if (!better || from.evidence == 0) {
    Absorb(into, from);
    return;
  }
  // The winner's copy absorbs the old place, so alike grows only when both stand on equal
  // evidence.
  Place merged = from;
  Absorb(merged, into);
  into = merged;
}

bool PlacesNothing(const Rect& origins) {
  // A box exactly as wide as the game area still places something; one origin wider does not.
  return origins.Width() > kGameArea.width || origins.Height() > kGameArea.height;
}

PlaceGroups::PlaceGroups(const ScreenCopy& copy, std::int32_t left, std::size_t boardReadings)
    : copy_(copy), left_(left), readingsLeft_(boardReadings) {}

void PlaceGroups::AddRow(const std::vector<std::uint8_t>& screens, std::int32_t y, const PlaceSink& done) {
  const std::vector<Run> runs = RunsOf(screens);
  Link(runs);
  // After Link, the root of each run's fresh node holds the place the run extends.
  for (const Run& run : runs) AddRun(nodes_[Root(run.node)].place, run, y);
  std::vector<bool> continued(nodes_.size(), false);
  for (const Run& run : runs) continued[Root(run.node)] = true;
  // Only the last row's nodes can end here; every new node is continued by its own run.
  for (std::size_t i = 0; i < previousNodes_; ++i) {
    if (Root(i) == i && !continued[i]) done(nodes_[i].place);
  }
  Carry(runs);
}

void PlaceGroups::Finish(const PlaceSink& done) {
  // After Carry every one of these nodes is a root and an open place.
  for (std::size_t i = 0; i < previousNodes_; ++i) done(nodes_[i].place);
  previous_.clear();
  nodes_.clear();
  previousNodes_ = 0;
}

// The row's stretches of one screen, each a node of its own after the last row's.
std::vector<PlaceGroups::Run> PlaceGroups::RunsOf(const std::vector<std::uint8_t>& screens) {
  std::vector<Run> runs;
  for (std::size_t k = 0; k < screens.size();) {
    std::size_t end = k + 1;
    while (end < screens.size() && screens[end] == screens[k]) ++end;
    // Stretches of no screen make no node but still end the run before them.
    if (screens[k] != kNoScreen) {
      runs.push_back(
          {left_ + static_cast<std::int32_t>(k), left_ + static_cast<std::int32_t>(end), screens[k], nodes_.size()});
      nodes_.push_back({nodes_.size(), Place{}});
    }
    k = end;
  }
  return runs;
}

// Joins each run to the last row's runs of its screen that touch it, corners included.
void PlaceGroups::Link(const std::vector<Run>& runs) {
  std::size_t first = 0;
  for (const Run& run : runs) {
    while (first < previous_.size() && previous_[first].to < run.from) ++first;
    for (std::size_t i = first; i < previous_.size() && previous_[i].from <= run.to; ++i) {
      if (previous_[i].screen == run.screen) Join(previous_[i].node, run.node);
    }
  }
}

void PlaceGroups::AddRun(Place& place, const Run& run, std::int32_t y) {
  const Rect stretch{run.from, y, run.to, y + 1};
  if (run.screen != kGateScreen) {
    // A run of any other screen is one place at its leftmost origin: [10,14) gives best 10, alike
    // 3, all on two points.
    const auto others = static_cast<std::size_t>(run.to - run.from - 1);
    Merge(place, {run.screen, stretch, {run.from, y}, kPointEvidence, others});
    return;
  }
  // A place that already places nothing needs no more readings.
  const bool placesNothing = PlacesNothing(Grown(place, stretch));
  for (std::int32_t x = run.from; x < run.to; ++x) {
    // Once the place can place nothing, its origins count two points and no reading is spent on
    // them.
    const int evidence = placesNothing ? kPointEvidence : BoardEvidence({x, y});
    Merge(place, {run.screen, {x, y, x + 1, y + 1}, {x, y}, evidence, 0});
  }
}

int PlaceGroups::BoardEvidence(Point origin) {
  if (readingsLeft_ == 0) {
    // With the budget spent the origin counts two points only, and OverBudget turns true so the
    // search can refuse.
    overBudget_ = true;
    return kPointEvidence;
  }
  --readingsLeft_;
  return kPointEvidence + CellsRead(copy_, origin);
}

std::size_t PlaceGroups::Root(std::size_t node) {
  while (nodes_[node].parent != node) {
    // Path halving: each visited node is pointed at its grandparent.
    nodes_[node].parent = nodes_[nodes_[node].parent].parent;
    node = nodes_[node].parent;
  }
  return node;
}

void PlaceGroups::Join(std::size_t a, std::size_t b) {
  std::size_t keep = Root(a);
  std::size_t gone = Root(b);
  if (keep == gone) return;
  // The lower index stays root, so the last row's nodes, which come first, stay roots over this
  // row's.
  if (gone < keep) std::swap(keep, gone);
  Merge(nodes_[keep].place, nodes_[gone].place);
  nodes_[gone].parent = keep;
}

// Keeps this row's runs and their places, one node each, for the next row.
void PlaceGroups::Carry(const std::vector<Run>& runs) {
  constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  // Maps each old root to its new index, so a root shared by several runs is carried once.
  std::vector<std::size_t> carriedAs(nodes_.size(), kNone);
  std::vector<Node> carried;
  previous_ = runs;
  for (Run& run : previous_) {
    const std::size_t root = Root(run.node);
    if (carriedAs[root] == kNone) {
      carriedAs[root] = carried.size();
      carried.push_back({carried.size(), nodes_[root].place});
    }
    run.node = carriedAs[root];
  }
  // Nodes of finished places and non-root nodes are dropped here, so the memory held follows the
  // row's runs.
  nodes_ = std::move(carried);
  previousNodes_ = nodes_.size();
}

}  // namespace gw::inspect
