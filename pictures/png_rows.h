#pragma once
// One row of a PNG picture's image data after inflation: its filter undone,
// then its samples turned into colours. Transparency is dropped, as the
// inspect tool looks only at colours; 16-bit samples are rounded to 8 bits.
#include <cstddef>
#include <span>

#include "pictures/png_header.h"
#include "platform/geometry.h"

namespace gw {

// Undoes the filter of `row` (without its type byte), given the row before
// it in its pass (zeros for a pass's first row); false for an unknown type.
bool UnfilterPngRow(unsigned char filterType, std::span<unsigned char> row, std::span<const unsigned char> prior,
                    std::size_t unit);

// Puts the colours of an unfiltered row of `pass` into `line`, the picture's
// row it belongs to; false when a pixel is a palette index beyond `palette`.
bool PutPngRow(const PngHeader& header, std::span<const Colour> palette, std::span<const unsigned char> row,
               const PngPass& pass, std::span<Colour> line);

}  // namespace gw
