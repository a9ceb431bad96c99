#include "practice_game/cell_stamps.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

#include "practice_game/jewel_art.h"
#include "practice_game/page_layout.h"

namespace gw::practice {

namespace {

// The last few looks of every cell: a move changes a few cells, a selection
// one or two, so most of a page comes from here. A tile takes about 10 KB.
constexpr std::size_t kStampsPerCell = 4;

struct Stamp {
  Cell content;
  bool selected = false;
  std::vector<Colour> tile;
};

struct StampCache {
  std::mutex mutex;
  std::array<std::vector<Stamp>, kCellCount> cells;  // most recently drawn first
};

}  // namespace

void DrawStampedCell(PageImage& image, CellPos cell, Cell content, bool selected) {
  static StampCache cache;
  const std::lock_guard lock(cache.mutex);
  std::vector<Stamp>& stamps = cache.cells[Board::Index(cell)];
  const Rect tile = CellRect(cell);
  const auto found = std::find_if(stamps.begin(), stamps.end(), [&](const Stamp& stamp) {
    return stamp.content == content && stamp.selected == selected;
  });
  if (found != stamps.end()) {
    std::rotate(stamps.begin(), found, found + 1);
    image.Paste(tile, stamps.front().tile);
    return;
  }
  DrawCell(image, cell, content, selected);
  if (stamps.size() == kStampsPerCell) stamps.pop_back();
  stamps.insert(stamps.begin(), Stamp{content, selected, image.Copy(tile)});
}

}  // namespace gw::practice
