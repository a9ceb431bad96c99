#pragma once
// The last touch of every page: the pixels the program reads are made to
// hold exactly what the game means, whatever the drawing put there. A pixel
// that must match a reference colour takes it; a pixel that must not match
// is moved just far enough in brightness to escape every colour it could be
// taken for.
#include <vector>

#include "practice_game/jewels.h"
#include "practice_game/page_image.h"

namespace gw::practice {

// Marks pixels that the screen settling must leave alone.
class PixelMask {
 public:
  PixelMask() : marked_(static_cast<std::size_t>(kGameArea.width * kGameArea.height), false) {}
  void Mark(Point p) {
    if (PageImage::Contains(p)) marked_[Index(p)] = true;
  }
  bool Marked(Point p) const { return PageImage::Contains(p) && marked_[Index(p)]; }

 private:
  static std::size_t Index(Point p) { return static_cast<std::size_t>(p.y * kGameArea.width + p.x); }
  std::vector<bool> marked_;
};

// Settles the read pixels of one cell for either rounding of its reference
// point, and marks them in `mask`.
void SettleCellReading(PageImage& image, CellPos cell, Cell content, PixelMask& mask);

// Makes the page recognised as the screen of `row` (1..13 a dialogue, 14 the
// board): its own sample points take their colours, and each earlier row
// that would recognise the page loses a sample point not marked in `mask`.
void SettleScreenReading(PageImage& image, int row, PixelMask& mask);

}  // namespace gw::practice
