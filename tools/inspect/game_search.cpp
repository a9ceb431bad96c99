#include "tools/inspect/game_search.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "engine/board_reading.h"
#include "engine/colour_match.h"

namespace gw::inspect {

namespace {

// A first sample point's colours, shared by several screen checks; one pass
// over the picture tries each such colour once per pixel.
struct Probe {
  SamplePoint colours;
  std::int16_t tolerance;
  std::vector<Point> offsets;  // of the first point, from the origin
};

std::vector<Probe> Probes() {
  std::vector<Probe> probes;
  for (const ScreenCheck& check : kScreenChecks) {
    const SamplePoint& p = check.first;
    auto same = std::ranges::find_if(probes, [&](const Probe& probe) {
      const SamplePoint& q = probe.colours;
      return q.reference == p.reference && q.hasAlternative == p.hasAlternative &&
             (!p.hasAlternative || q.alternative == p.alternative) && probe.tolerance == check.tolerance;
    });
    if (same == probes.end()) same = probes.insert(probes.end(), Probe{p, check.tolerance, {}});
    if (std::ranges::find(same->offsets, p.offset) == same->offsets.end()) same->offsets.push_back(p.offset);
  }
  return probes;
}

bool Matches(Colour pixel, const Probe& probe) {
  const SamplePoint& p = probe.colours;
  return ColoursMatch(pixel, p.reference, probe.tolerance) ||
         (p.hasAlternative && ColoursMatch(pixel, p.alternative, probe.tolerance));
}

Point Add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }

bool ReadingOrder(Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

// Every origin whose screen check's first point lies on a pixel of its colour.
std::vector<Point> CandidateOrigins(const ScreenCopy& copy) {
  const std::vector<Probe> probes = Probes();
  const Rect& area = copy.Area();
  std::vector<Point> origins;
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    for (std::int32_t x = area.left; x < area.right; ++x) {
      const Colour pixel = copy.PixelAt({x, y});
      for (const Probe& probe : probes) {
        if (!Matches(pixel, probe)) continue;
        for (const Point offset : probe.offsets) origins.push_back({x - offset.x, y - offset.y});
      }
    }
  }
  std::ranges::sort(origins, ReadingOrder);
  origins.erase(std::unique(origins.begin(), origins.end()), origins.end());
  return origins;
}

int BoardEvidence(const ScreenCopy& copy, Point origin) {
  const BoardReading board = ReadBoard(copy, origin);
  int cells = 0;
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) cells += board.DecidedBy[x][y] != kNoTest || board.Blocked[x][y];
  }
  return cells;
}

// The origin's fit, when a screen is recognised there with both its points on the picture.
std::optional<Fit> FitAt(const ScreenCopy& copy, Point origin) {
  const ScreenDecision decision = RecogniseScreen(copy, origin);
  if (decision.check->action == CheckAction::Gate && !decision.boardVisible) return std::nullopt;
  const Rect& area = copy.Area();
  if (!area.Contains(Add(origin, decision.check->first.offset)) ||
      !area.Contains(Add(origin, decision.check->second.offset))) {
    return std::nullopt;
  }
  const int cells = decision.boardVisible ? BoardEvidence(copy, origin) : 0;
  return Fit{origin, decision, 2 + cells, 0};
}

// One number per point, for looking neighbours up.
std::uint64_t Key(Point p) {
  return std::uint64_t{static_cast<std::uint32_t>(p.y)} << 32 | static_cast<std::uint32_t>(p.x);
}

// Groups the fits (in reading order) into neighbours of one screen, each
// given by its strongest; the result stays in reading order.
std::vector<Fit> Strongest(const std::vector<Fit>& fits) {
  std::unordered_map<std::uint64_t, std::size_t> at;
  for (std::size_t i = 0; i < fits.size(); ++i) at.emplace(Key(fits[i].origin), i);
  std::vector<bool> seen(fits.size(), false);
  std::vector<Fit> groups;
  for (std::size_t start = 0; start < fits.size(); ++start) {
    if (seen[start]) continue;
    seen[start] = true;
    std::vector<std::size_t> group = {start};
    for (std::size_t n = 0; n < group.size(); ++n) {
      const Fit& fit = fits[group[n]];
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const auto next = at.find(Key({fit.origin.x + dx, fit.origin.y + dy}));
          if (next == at.end() || seen[next->second] || fits[next->second].decision.check != fit.decision.check) {
            continue;
          }
          seen[next->second] = true;
          group.push_back(next->second);
        }
      }
    }
    std::ranges::sort(group);  // reading order, as the fits are
    Fit best = fits[group.front()];
    for (const std::size_t i : group) {
      if (fits[i].evidence > best.evidence) best = fits[i];
    }
    best.alike = static_cast<std::size_t>(
        std::ranges::count_if(group, [&](std::size_t i) { return fits[i].evidence == best.evidence; }) - 1);
    groups.push_back(best);
  }
  std::ranges::sort(groups, [](const Fit& a, const Fit& b) { return ReadingOrder(a.origin, b.origin); });
  return groups;
}

}  // namespace

std::vector<Fit> FindGame(const ScreenCopy& copy) {
  std::vector<Fit> fits;
  for (const Point origin : CandidateOrigins(copy)) {
    if (auto fit = FitAt(copy, origin)) fits.push_back(*fit);
  }
  return Strongest(fits);
}

}  // namespace gw::inspect
