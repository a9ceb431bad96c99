/*
 * Reads and writes Windows bitmap files held in memory as strings. DecodeBitmap checks the file
 * and info headers field by field and returns an error text for anything it cannot take. It then
 * copies each pixel's blue, green and red bytes into a top-down Colour array. EncodeBitmap writes
 * the two headers and then the rows bottom-up at 24 bits. Both directions share the little-endian
 * helpers and RowStride, so both pad every row to a multiple of four bytes.
 */
#include "platform/bitmap_file.h"

#include <cstdint>
#include <cstdlib>

namespace gw {

namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 27;  // far beyond any screen
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3;

// Reads four bytes little-endian from `at`; nothing is bounds-checked here, so callers test the
// size first.
std::uint32_t U32(std::string_view b, std::size_t at) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
  return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}
std::uint16_t U16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
// The same bytes read as signed, so a negative height, meaning top-down rows, comes through.
std::int32_t I32(std::string_view b, std::size_t at) { return static_cast<std::int32_t>(U32(b, at)); }

void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

// Rows are padded to whole 32-bit words: width 5 at 24 bits gives (120 + 31) / 32 = 4 words, or 16
// bytes, one more than the 15 the pixels need.
std::int64_t RowStride(std::int64_t width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

// 32-bit pixels must be laid out blue, green, red, unused. The masks follow
// the basic header, inside the larger header versions or right after it.
bool StandardMasks(std::string_view b) {
  // Byte 54: the three 4-byte masks for red, green and blue, in that order.
  const std::size_t masks = kFileHeader + kInfoHeader;
  if (b.size() < masks + 12) return false;
  return U32(b, masks) == 0x00FF0000 && U32(b, masks + 4) == 0x0000FF00 && U32(b, masks + 8) == 0x000000FF;
}

}  // namespace

std::variant<Bitmap, std::string> DecodeBitmap(std::string_view b) {
  // The 54-byte minimum puts every fixed field read below, the last one at offset 30, inside the
  // bytes.
  if (b.size() < kFileHeader + kInfoHeader || b[0] != 'B' || b[1] != 'M') return "not a Windows bitmap file";
  const std::uint32_t headerSize = U32(b, 14);
  if (headerSize < kInfoHeader || headerSize > 1024) return "unsupported bitmap header";
  const std::int64_t width = I32(b, 18);
  const std::int64_t height = I32(b, 22);
  const int bits = U16(b, 28);
  const std::uint32_t compression = U32(b, 30);
  // Only the sign of the height sets the row order, so zero is the one height refused.
  if (width <= 0 || height == 0) return "bitmap has no pixels";
  const std::int64_t rows = std::llabs(height);
  // Both factors are below 2^31, so the product cannot overflow 64 bits, and the cap bounds the
  // pixel vector and the size casts that follow.
  if (width * rows > kMaxPixels) return "bitmap is too large";
  if (bits != 24 && bits != 32) return "only 24- and 32-bit bitmaps are supported";
  // Bit fields pass only when their masks give the uncompressed 32-bit layout, so the copy loop
  // below treats both kinds alike.
  const bool bitFieldsOk = bits == 32 && compression == kBitFields && StandardMasks(b);
  if (compression != kUncompressed && !bitFieldsOk) return "compressed bitmaps are not supported";
  const std::int64_t stride = RowStride(width, bits);
  const std::int64_t offset = U32(b, 10);
  // The pixel data must start after both headers and hold every padded row. For width 3, height 2
  // at 24 bits, the stride is 12, so 24 bytes must follow the offset.
  if (offset < static_cast<std::int64_t>(kFileHeader + headerSize) ||
      offset + stride * rows > static_cast<std::int64_t>(b.size())) {
    return "bitmap file is truncated";
  }
  // The stored height is always the positive row count, whatever sign the file used.
  Bitmap bitmap{{static_cast<std::int32_t>(width), static_cast<std::int32_t>(rows)}, {}};
  bitmap.pixels.resize(static_cast<std::size_t>(width * rows));
  const bool bottomUp = height > 0;
  const std::int64_t bytesPerPixel = bits / 8;
  for (std::int64_t y = 0; y < rows; ++y) {
    // A positive height stores the bottom row first, so picture row 0 is read from file row rows -
    // 1.
    const std::int64_t fileRow = bottomUp ? rows - 1 - y : y;
    const std::size_t rowStart = static_cast<std::size_t>(offset + fileRow * stride);
    for (std::int64_t x = 0; x < width; ++x) {
      const std::size_t p = rowStart + static_cast<std::size_t>(x * bytesPerPixel);
      auto channel = [&](std::size_t i) { return static_cast<unsigned char>(b[p + i]); };
      // Each pixel's bytes come as blue, green, red; the fourth byte of a 32-bit pixel is never
      // read.
      bitmap.pixels[static_cast<std::size_t>(y * width + x)] = Rgb(channel(2), channel(1), channel(0));
    }
  }
  return bitmap;
}

std::string EncodeBitmap(const Bitmap& bitmap) {
  const std::int64_t width = bitmap.size.width;
  const std::int64_t height = bitmap.size.height;
  const std::int64_t stride = RowStride(width, 24);
  const auto dataSize = static_cast<std::uint32_t>(stride * height);
  std::string out;
  out.reserve(kFileHeader + kInfoHeader + dataSize);
  out += "BM";
  // The file size field holds the 54 header bytes plus the padded pixel data.
  Put32(out, static_cast<std::uint32_t>(kFileHeader + kInfoHeader) + dataSize);
  // Two reserved 16-bit words, both zero.
  Put32(out, 0);
  // The pixels start right after the two headers.
  Put32(out, kFileHeader + kInfoHeader);
  Put32(out, kInfoHeader);
  Put32(out, static_cast<std::uint32_t>(width));
  // A positive height marks the rows as bottom-up, which matches the loop below.
  Put32(out, static_cast<std::uint32_t>(height));
  // One colour plane, 24 bits per pixel.
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, kUncompressed);
  Put32(out, dataSize);
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  // No palette colours are counted, as a 24-bit file has none.
  Put32(out, 0);
  Put32(out, 0);
  for (std::int64_t y = height - 1; y >= 0; --y) {
    for (std::int64_t x = 0; x < width; ++x) {
      const Colour c = bitmap.pixels[static_cast<std::size_t>(y * width + x)];
      out.push_back(static_cast<char>(BlueOf(c)));
      out.push_back(static_cast<char>(GreenOf(c)));
      out.push_back(static_cast<char>(RedOf(c)));
    }
    // Pads each row to the stride with zero bytes. For width 5 that is 16 - 15 = 1 byte.
    out.append(static_cast<std::size_t>(stride - width * 3), '\0');
  }
  return out;
}

}  // namespace gw
