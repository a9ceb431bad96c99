/*
 * Draws one page into an image. A board page gets the board art and then each cell settled in
 * turn, any other row gets its dialogue, and every page ends with a screen pass.
 */
#include "practice_game/render_page.h"

#include "practice_game/board_page_art.h"
#include "practice_game/dialogue_art.h"
#include "practice_game/reading_layer.h"

namespace gw::practice {

PageImage RenderPage(const PageState& page) {
  PageImage image;
  RenderPage(page, image);
  return image;
}

void RenderPage(const PageState& page, PageImage& image) {
  // Filled by the per-cell passes, then handed on to the screen pass.
  PixelMask held;
  if (page.row == kBoardRow) {
    DrawBoardPage(image, page);
    for (std::size_t i = 0; i < kCellCount; ++i) {
      const CellPos cell = Board::PosOf(i);
      SettleCellReading(image, cell, page.board[cell], held);
    }
  } else {
    DrawDialoguePage(image, page);
  }
  SettleScreenReading(image, page.row, held);
}

}  // namespace gw::practice
