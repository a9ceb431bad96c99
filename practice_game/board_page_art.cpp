/*
 * Paints the playing page into a PageImage in fixed pixel coordinates. DrawBoardPage starts from a
 * background that is computed once and copied. It then lays on the title, the pause button, the
 * score panel with its progress bar and menu button, the side panel of special jewels, and the
 * board frame. Each cell is drawn last through DrawStampedCell, inside the frame. The order
 * matters, because every step paints over what came before it.
 */
#include "practice_game/board_page_art.h"

#include <algorithm>
#include <string>

#include "engine/screen_checks.h"
#include "practice_game/cell_stamps.h"
#include "practice_game/jewel_art.h"
#include "practice_game/page_layout.h"
#include "practice_game/pixel_font.h"
#include "practice_game/shapes.h"

namespace gw::practice {

namespace {

constexpr Colour kGold = Rgb(214, 170, 70);
constexpr Colour kPanel = Rgb(36, 26, 78);
constexpr Colour kInk = Rgb(60, 50, 100);
const TextStyle kLabel{2, Rgb(200, 190, 240), std::nullopt};
const TextStyle kValue{3, Rgb(255, 236, 150), Rgb(20, 10, 40)};

void DrawPauseButton(PageImage& image) {
  FillRoundedRect(image, kPauseButton, 6, screen_colours::kPauseButton);
  // Two white bars, from x 10 to 14 and from x 18 to 22, span rows 9 to 22 and form the pause
  // sign.
  for (const int left : {10, 18}) image.Fill({left, 9, left + 4, 22}, Rgb(255, 255, 255));
}

void DrawStat(PageImage& image, int top, std::string_view label, const std::string& value) {
  DrawTextCentred(image, label, 108, top, kLabel);
  // The value is drawn 22 pixels below its label, and the stats are 76 pixels apart.
  DrawTextCentred(image, value, 108, top + 22, kValue);
}

void DrawScorePanel(PageImage& image, const PageState& page) {
  FillFramedRect(image, {20, 60, 196, 522}, 14, 3, kGold, kPanel);
  DrawStat(image, 84, "LEVEL", std::to_string(page.level));
  DrawStat(image, 160, "SCORE", std::to_string(page.score));
  DrawStat(image, 236, "TARGET", std::to_string(page.target));
  DrawStat(image, 312, "MOVES", std::to_string(page.movesLeft));
  // How far the score has come towards the target.
  const Rect bar{44, 400, 172, 416};
  FillFramedRect(image, bar, 7, 2, kGold, Rgb(20, 14, 40));
  // The ratio of score to target is clamped to 0..1, and a zero target shows an empty bar. For
  // example, a score of 500 against 1000 gives 0.5, and the fill is 0.5 × (128 − 6) = 61 pixels.
  const double done = page.target > 0 ? std::clamp(static_cast<double>(page.score) / page.target, 0.0, 1.0) : 0;
  const int fill = static_cast<int>(done * (bar.right - bar.left - 6));
  // A fill of zero draws nothing, because a zero-width rounded rectangle is skipped.
  if (fill > 0)
    FillRoundedRect(image, {bar.left + 3, bar.top + 3, bar.left + 3 + fill, bar.bottom - 3}, 4, Rgb(90, 210, 120));
  for (int i = 0; i < kColourClasses; ++i) {
    // One jewel of each colour class is drawn, with centres 27 pixels apart starting at x 40.5.
    DrawJewel(image, {40.5 + i * 27, 466.5}, 10, static_cast<Code>(i));
  }
  FillRoundedRect(image, kMenuButton, 8, screen_colours::kBoardEdge);
  DrawTextCentred(image, "MENU", 128, 544, {2, kInk, std::nullopt});
}

void DrawFrame(PageImage& image) {
  const Rect board = BoardRect();
  // The outer gold frame extends 12 pixels beyond the board rect, and a dark inset extends 4
  // pixels beyond it.
  FillFramedRect(image, {board.left - 12, board.top - 12, board.right + 12, board.bottom + 12}, 16, 5, kGold,
                 Rgb(70, 50, 30));
  FillRoundedRect(image, {board.left - 4, board.top - 4, board.right + 4, board.bottom + 4}, 8, Rgb(24, 16, 50));
}

void DrawSidePanel(PageImage& image) {
  FillFramedRect(image, {694, 60, 830, 522}, 14, 3, kGold, kPanel);
  DrawTextCentred(image, "SPECIALS", 762, 80, {2, Rgb(200, 190, 240), std::nullopt});
  const Code examples[] = {MakeJewel(0, JewelKind::First), MakeJewel(1, JewelKind::Second),
                           MakeJewel(2, JewelKind::Third), kColourBomb};
  const char* const names[] = {"LINE OF 4", "L OR T", "BIG L OR T", "LINE OF 5"};
  for (int i = 0; i < 4; ++i) {
    // Each example sits 95 pixels below the previous one, with its name 26.5 pixels below the
    // jewel's centre.
    DrawJewel(image, {762.5, 135.5 + i * 95}, 17, examples[i]);
    DrawTextCentred(image, names[i], 762, 162 + i * 95, {1, Rgb(220, 210, 250), std::nullopt});
  }
}

}  // namespace

namespace {
PageImage PaintBackground() {
  PageImage image;
  for (int y = 0; y < kGameArea.height; ++y) {
    // The row colour blends from top to bottom, with the fraction running from 0 up to just under
    // 1.
    const Colour row = Mix(Rgb(26, 16, 64), Rgb(70, 30, 96), static_cast<double>(y) / kGameArea.height);
    for (int x = 0; x < kGameArea.width; ++x) {
      // Faint diagonal bands of light.
      const bool band = ((x + y) / 40) % 3 == 0;
      // Only one diagonal band in three, each 40 pixels wide, is lightened, and only by 4 percent.
      image.Set({x, y}, band ? Mix(row, Rgb(255, 255, 255), 0.04) : row);
    }
  }
  return image;
}
}  // namespace

void DrawBackground(PageImage& image) {
  // The static is painted on the first call only, and every later call just copies it over the
  // whole image.
  static const PageImage background = PaintBackground();
  image = background;
}

void DrawBoardPage(PageImage& image, const PageState& page) {
  // The background replaces the whole image, so it must come first.
  DrawBackground(image);
  DrawTextCentred(image, "JEWEL ACADEMY", 443, 22, {3, Rgb(255, 226, 120), Rgb(60, 20, 10)});
  DrawPauseButton(image);
  DrawScorePanel(image, page);
  DrawSidePanel(image);
  DrawFrame(image);
  for (std::size_t i = 0; i < kCellCount; ++i) {
    const CellPos cell = Board::PosOf(i);
    DrawStampedCell(image, cell, page.board[cell], page.selected == cell);
  }
}

}  // namespace gw::practice
