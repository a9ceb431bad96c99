#pragma once
// Screenshots made of the practice game's own pages: a page rendered as the
// game shows it, pasted into a larger picture at any origin (clipped at the
// picture's edges), as a screenshot tool would save it; and pictures of one
// plain colour.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/game_area.h"
#include "engine/screen_checks.h"
#include "engine/screen_copy.h"
#include "pictures/bitmap_file.h"
#include "practice_game/render_page.h"

namespace gw::inspect::test {

// The desktop around the game: no colour any screen check looks for.
constexpr Colour kDesktop = Rgb(12, 12, 12);

// A board page of random jewels, some blocked, the same for the same seed.
inline practice::PageState RandomBoardPage(std::uint64_t seed) {
  practice::GameRandom random(seed);
  practice::PageState page;
  for (std::size_t i = 0; i < practice::kCellCount; ++i) {
    page.board[practice::Board::PosOf(i)] = {static_cast<practice::Code>(random.Below(kColourBomb + 1)),
                                             random.Chance(0.2)};
  }
  page.target = 700;
  page.movesLeft = 25;
  return page;
}

inline Bitmap Plain(Size size, Colour colour) {
  return {size,
          std::vector<Colour>(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height), colour)};
}

inline Bitmap Canvas(Size size) { return Plain(size, kDesktop); }

// Every colour a screen check's point looks for, once each.
inline std::vector<Colour> CheckColours() {
  std::vector<Colour> colours;
  for (const ScreenCheck& check : kScreenChecks) {
    for (const SamplePoint& p : {check.first, check.second}) {
      for (const Colour c : {p.reference, p.hasAlternative ? p.alternative : p.reference}) {
        if (std::ranges::find(colours, c) == colours.end()) colours.push_back(c);
      }
    }
  }
  return colours;
}

inline void Paste(Bitmap& canvas, const practice::PageImage& page, Point origin) {
  // The page's columns and rows that land on the canvas, a row at a time.
  const int left = std::max(0, -origin.x);
  const int right = std::min(kGameArea.width, canvas.size.width - origin.x);
  const int bottom = std::min(kGameArea.height, canvas.size.height - origin.y);
  for (int y = std::max(0, -origin.y); y < bottom && left < right; ++y) {
    const auto row = page.Pixels().begin() + static_cast<std::ptrdiff_t>(y) * kGameArea.width;
    const auto to =
        canvas.pixels.begin() + (static_cast<std::ptrdiff_t>(origin.y + y) * canvas.size.width + origin.x + left);
    std::copy(row + left, row + right, to);
  }
}

// The picture as the engine reads a screen copy.
inline ScreenCopy CopyOf(const Bitmap& picture) {
  ScreenCopy copy;
  copy.Assign(picture.size, picture.pixels);
  return copy;
}

}  // namespace gw::inspect::test
