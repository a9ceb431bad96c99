#include "practice_game/shapes.h"

#include <map>
#include <mutex>
#include <tuple>
#include <vector>

namespace gw::practice {

namespace {

// Pixels [left, right) of row y, painted with one opacity.
struct Run {
  int y;
  int left;
  int right;
  double opacity;
};

using BoxKey = std::tuple<int, int, int, int, double>;

// Boxes differ only in the score bar's fill and the dialogues' buttons; past
// this many the kept boxes are dropped and measured afresh.
constexpr std::size_t kKeptBoxes = 256;

std::vector<Run> MeasureRoundedRect(const Rect& box, double radius) {
  std::vector<Run> runs;
  CoverShape(
      box, [&](Vec p) { return RoundedBoxDistance(p, box, radius); },
      [&](Point pixel, Vec, double, double opacity) {
        Run* last = runs.empty() ? nullptr : &runs.back();
        if (last && last->y == pixel.y && last->right == pixel.x && last->opacity == opacity) {
          ++last->right;
        } else {
          runs.push_back({pixel.y, pixel.x, pixel.x + 1, opacity});
        }
      });
  return runs;
}

}  // namespace

void FillRoundedRect(PageImage& image, const Rect& box, double radius, Colour colour) {
  static std::mutex mutex;
  static std::map<BoxKey, std::vector<Run>> kept;
  const std::lock_guard lock(mutex);
  const BoxKey key{box.left, box.top, box.right, box.bottom, radius};
  auto found = kept.find(key);
  if (found == kept.end()) {
    if (kept.size() == kKeptBoxes) kept.clear();
    found = kept.emplace(key, MeasureRoundedRect(box, radius)).first;
  }
  for (const Run& run : found->second) {
    if (run.opacity >= 1) {
      // What Blend does at full opacity, a row at a time.
      image.Fill({run.left, run.y, run.right, run.y + 1}, colour & 0xFFFFFF);
      continue;
    }
    for (int x = run.left; x < run.right; ++x) image.Blend({x, run.y}, colour, run.opacity);
  }
}

}  // namespace gw::practice
