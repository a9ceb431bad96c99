#pragma once
// Windows bitmap files (.bmp), 24 or 32 bits per pixel, as the snapshot
// writes them and the inspect tool reads them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/files/safe_file.h"
#include "platform/geometry.h"

namespace gw {

struct Bitmap {
  Size size;
  std::vector<Colour> pixels;  // row by row from the top, 0x00BBGGRR
};

// The largest picture read: far beyond any screen, and small enough that its
// rows and pixels fit any 64-bit process (512 MB of pixels at most).
constexpr std::int64_t kMaxBitmapSide = 32768;
constexpr std::int64_t kMaxBitmapPixels = std::int64_t{1} << 27;  // 16384 x 8192

// Fills `into` with the next bytes of a file; false when they are not all there.
using ByteReader = std::function<bool(std::span<char> into)>;
// Fills `row` (one picture width) with the picture's row `y`, counted from the top.
using RowSource = std::function<void(std::int32_t y, std::span<Colour> row)>;

// The picture in a file, read from its header on: it asks `read` for no more
// bytes than the header promises, and holds the pixels once. `available` is
// the file's length when known, so that a truncated file is refused before
// its pixels are made. Throws std::bad_alloc when the pixels do not fit.
std::variant<Bitmap, std::string> ReadBitmap(const ByteReader& read, std::optional<std::uint64_t> available);

// Reads `bytes` from the start; the bytes must outlive the reader.
ByteReader MemoryReader(std::string_view bytes);

// The picture in a file's bytes, or why it cannot be read.
std::variant<Bitmap, std::string> DecodeBitmap(std::string_view bytes);

// Writes a bottom-up 24-bit bitmap file row by row; false when `write` failed.
bool WriteBitmap(Size size, const RowSource& rows, const ByteWriter& write);

// The rows of a picture, for the writers; the picture must outlive them.
RowSource RowsOf(const Bitmap& bitmap);

// A bottom-up 24-bit bitmap file of the picture.
std::string EncodeBitmap(const Bitmap& bitmap);

}  // namespace gw
