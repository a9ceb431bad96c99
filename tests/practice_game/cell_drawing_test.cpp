// The page keeps each cell's finished tile and pastes it back later. That is
// only right while drawing a cell covers its whole tile, whatever lay under
// it, and touches nothing beside it.
#include <gtest/gtest.h>

#include "practice_game/cell_stamps.h"
#include "practice_game/jewel_art.h"
#include "practice_game/page_layout.h"

namespace gw::practice {
namespace {

constexpr CellPos kCells[] = {{1, 1}, {9, 1}, {5, 5}, {1, 9}, {9, 9}};
constexpr int kMargin = 6;  // pixels around the tile checked for spills

// The cases paint over the same few pages: a fresh page each time would cost
// more than the drawing under test.
void Paint(PageImage& image, Colour colour) { image.Fill({0, 0, kGameArea.width, kGameArea.height}, colour); }

bool InTile(const Rect& tile, Point p) {
  return p.x >= tile.left && p.x < tile.right && p.y >= tile.top && p.y < tile.bottom;
}

TEST(CellDrawing, CoversItsTileWhateverLayUnderItAndNothingBeside) {
  PageImage dark;
  PageImage light;
  for (const CellPos cell : kCells) {
    const Rect tile = CellRect(cell);
    for (Code code = kEmpty; code <= kColourBomb; ++code) {
      for (const bool blocked : {false, true}) {
        for (const bool selected : {false, true}) {
          SCOPED_TRACE(testing::Message() << "cell " << cell.column << "," << cell.row << " code " << code
                                          << (blocked ? " blocked" : "") << (selected ? " selected" : ""));
          Paint(dark, Rgb(0, 0, 0));
          Paint(light, Rgb(255, 255, 255));
          DrawCell(dark, cell, {code, blocked}, selected);
          DrawCell(light, cell, {code, blocked}, selected);
          int spilled = 0;
          int differing = 0;
          for (int y = tile.top - kMargin; y < tile.bottom + kMargin; ++y) {
            for (int x = tile.left - kMargin; x < tile.right + kMargin; ++x) {
              const Point p{x, y};
              if (!PageImage::Contains(p)) continue;
              if (InTile(tile, p)) {
                differing += dark.At(p) != light.At(p);
              } else {
                spilled += dark.At(p) != Rgb(0, 0, 0) || light.At(p) != Rgb(255, 255, 255);
              }
            }
          }
          EXPECT_EQ(spilled, 0);
          EXPECT_EQ(differing, 0);
        }
      }
    }
  }
}

TEST(CellDrawing, APastedTileEqualsAFreshDrawing) {
  PageImage drawn;
  PageImage stamped;
  for (const CellPos cell : kCells) {
    const Rect tile = CellRect(cell);
    for (const Cell content : {Cell{3, false}, Cell{kColourBomb, false}, Cell{12, true}}) {
      for (const bool selected : {false, true}) {
        Paint(drawn, Rgb(40, 20, 70));
        DrawCell(drawn, cell, content, selected);
        // Twice: the first call may draw and keep the tile, the second pastes it.
        for (int pass = 0; pass < 2; ++pass) {
          Paint(stamped, Rgb(40, 20, 70));
          DrawStampedCell(stamped, cell, content, selected);
          EXPECT_EQ(stamped.Copy(tile), drawn.Copy(tile))
              << "cell " << cell.column << "," << cell.row << " pass " << pass;
        }
      }
    }
  }
}

}  // namespace
}  // namespace gw::practice
