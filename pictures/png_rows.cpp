/*
 * Turns one inflated PNG row into pixels in two steps. UnfilterPngRow undoes the row's filter in
 * place, using the previous unfiltered row of the same pass. PutPngRow then reads each pixel's
 * samples at the header's bit depth and writes them into the picture's line at the pass's columns,
 * scaled to 8 bits or looked up in the palette.
 */
#include "pictures/png_rows.h"

#include <cstdlib>

namespace gw {

namespace {

enum Filter : unsigned char { kNone, kSub, kUp, kAverage, kPaeth };

// Of the three neighbours, the one nearest to left + up - upLeft.
int Paeth(int left, int up, int upLeft) {
  // Ties go to left, then up, by the order of the tests. For example, left 10, up 20 and upLeft 10
  // give estimate 20 and distances 10, 0 and 10, so up wins.
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left);
  const int toUp = std::abs(estimate - up);
  const int toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

int Predicted(unsigned char filter, int left, int up, int upLeft) {
  switch (filter) {
    case kSub:
      return left;
    case kUp:
      return up;
    case kAverage:
      // The sum of two bytes is taken in int, so it cannot overflow before halving.
      return (left + up) / 2;
    case kPaeth:
      return Paeth(left, up, upLeft);
    default:
      return 0;
  }
}

unsigned Sample(std::span<const unsigned char> row, std::size_t index, int depth) {
  if (depth == 16) return unsigned{row[2 * index]} << 8 | row[2 * index + 1];
  if (depth == 8) return row[index];
  const std::size_t bit = index * static_cast<std::size_t>(depth);
  // Sub-byte samples are packed high bit first. At depth 2, index 5 starts at bit 10, in byte 1,
  // so it is shifted right by 8-2-2 = 4 and masked to 2 bits.
  return row[bit / 8] >> (8 - depth - static_cast<int>(bit % 8)) & ((1u << depth) - 1);
}

// A sample of any depth as 8 bits: the nearest level (16 bits: sample / 257
// rounded, as the common readers give), the full range of fewer.
int EightBits(unsigned sample, int depth) {
  // For example, 65535 gives (65535*255+32895)>>16 = 255.
  if (depth == 16) return static_cast<int>((sample * 255 + 32895) >> 16);
  // At depth 1, sample 1 becomes 255; at depth 4, sample 5 becomes 5*255/15 = 85.
  return static_cast<int>(sample * 255 / ((1u << depth) - 1));
}

}  // namespace

bool UnfilterPngRow(unsigned char filterType, std::span<unsigned char> row, std::span<const unsigned char> prior,
                    std::size_t unit) {
  if (filterType > kPaeth) return false;
  for (std::size_t i = 0; i < row.size(); ++i) {
    // Bytes within the first pixel have no left or up-left neighbour and use 0 for both.
    const int left = i >= unit ? row[i - unit] : 0;
    const int upLeft = i >= unit ? prior[i - unit] : 0;
    // The cast wraps the sum modulo 256.
    row[i] = static_cast<unsigned char>(row[i] + Predicted(filterType, left, prior[i], upLeft));
  }
  return true;
}

bool PutPngRow(const PngHeader& header, std::span<const Colour> palette, std::span<const unsigned char> row,
               const PngPass& pass, std::span<Colour> line) {
  const PngColourLayout& colour = *header.colour;
  const int depth = header.bitDepth;
  const auto pixels = static_cast<std::size_t>(header.PassSize(pass).width);
  for (std::size_t i = 0; i < pixels; ++i) {
    // The pass's i-th pixel lands at column x0 + i*dx of the picture's row.
    Colour& out = line[static_cast<std::size_t>(pass.x0) + i * static_cast<std::size_t>(pass.dx)];
    if (colour.type == PngColourType::Palette) {
      const unsigned index = Sample(row, i, depth);
      // An index past the palette's kept entries refuses the whole row.
      if (index >= palette.size()) return false;
      out = palette[index];
      continue;
    }
    const std::size_t first = i * static_cast<std::size_t>(colour.samples);
    auto channel = [&](int c) {
      return EightBits(Sample(row, first + static_cast<std::size_t>(colour.rgb[c]), depth), depth);
    };
    out = Rgb(channel(0), channel(1), channel(2));
  }
  return true;
}

}  // namespace gw
