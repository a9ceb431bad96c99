#pragma once
// PNG files, as Windows screenshot tools save them: read into the same
// pictures as bitmap files, and written for annotated copies named ".png".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "pictures/bitmap_file.h"

namespace gw {

// The eight bytes every PNG file starts with.
inline constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

// The rest of a PNG file whose signature `read` has already given: chunk by
// chunk up to its end chunk, never past it, each chunk's checksum checked,
// the picture's size checked against kMaxBitmapSide and kMaxBitmapPixels
// before anything is decoded, and its image data inflated a row at a time
// into that picture and no further. Any colour type and bit depth; the
// colours are kept, transparency dropped. Throws std::bad_alloc when the
// picture does not fit.
std::variant<Bitmap, std::string> ReadPngAfterSignature(const ByteReader& read, std::optional<std::uint64_t> available);

// A PNG file of 8-bit RGB pixels. Made whole in memory (the encoder needs
// every row at once); throws std::bad_alloc when it does not fit.
std::string EncodePng(Size size, const RowSource& rows);
std::string EncodePng(const Bitmap& bitmap);

}  // namespace gw
