/*
 * Reads and writes Windows bitmap files holding 24- or 32-bit pixels. ReadBitmap runs ReadLayout,
 * which pulls the headers into one string `h` so that every field is read at its offset from the
 * file's first byte, validates them through FormatProblem and BitFieldsProblem, and reads on up to
 * the pixel start; ReadPixels then reads one padded row per call. WriteBitmap emits a 54-byte
 * header and then the rows bottom-up from a RowSource; EncodeBitmap and DecodeBitmap adapt both
 * sides to in-memory strings.
 */
#include "pictures/bitmap_file.h"

#include <algorithm>
#include <cstdlib>

namespace gw {

namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kHeaderSizeField = 4;
constexpr std::size_t kInfoHeader = 40;
constexpr std::size_t kMaxInfoHeader = 1024;
constexpr std::uint32_t kOs2HeaderSizes[] = {12, 16};
// Room for the headers, masks and a colour table; pixels further in are
// refused, so that no input makes the reader skip gigabytes.
constexpr std::int64_t kMaxPixelStart = 65536;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;  // as kBitFields, with an alpha mask after the others
constexpr std::uint32_t kStandardMasks[] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};  // red, green, blue, alpha

// Little-endian; the caller must have at least `at + 4` bytes in `b`.
std::uint32_t U32(std::string_view b, std::size_t at) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
  return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}
std::uint16_t U16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
std::int32_t I32(std::string_view b, std::size_t at) { return static_cast<std::int32_t>(U32(b, at)); }

void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

// Rows are padded to whole 32-bit words: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes,
// width 1 gives 4.
std::int64_t RowStride(std::int64_t width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

// Where a file's pixels lie, from its headers.
struct Layout {
  std::int64_t width = 0;
  std::int64_t rows = 0;
  bool bottomUp = false;
  int bytesPerPixel = 0;
  std::int64_t stride = 0;
  std::int64_t offset = 0;
};

// Reads `count` more bytes onto the end of `header`.
bool ReadMore(const ByteReader& read, std::string& header, std::size_t count) {
  const std::size_t at = header.size();
  header.resize(at + count);
  return read(std::span<char>(header.data() + at, count));
}

// Only 32-bit pixels laid out blue, green, red, and unused or alpha, are
// read. The masks follow a 40-byte info header, and lie inside a longer one.
std::optional<std::string> BitFieldsProblem(const ByteReader& read, std::string& h, int bits, std::size_t masks) {
  if (bits != 32) return "bit-field masks on 24-bit pixels are not supported";
  // With a 40-byte info header the masks come after it, so they are read here: 3 masks give end 14
  // + 40 + 12 = 66, 12 bytes past the 54 held. A header of 52 bytes or more already holds them.
  const std::size_t end = kFileHeader + kInfoHeader + 4 * masks;
  if (h.size() < end && !ReadMore(read, h, end - h.size())) return "bitmap file is truncated";
  for (std::size_t i = 0; i < masks; ++i) {
    const std::uint32_t mask = U32(h, kFileHeader + kInfoHeader + 4 * i);
    // Alpha is dropped; only a mask of its own byte, or none, keeps it off the colours.
    const bool alphaApart = i == 3 && mask == 0;
    if (mask != kStandardMasks[i] && !alphaApart) {
      return "bit-field masks other than 8-bit red, green and blue are not supported";
    }
  }
  return std::nullopt;
}

// The checks on the info header's own fields, in `h` from byte 0 on.
std::optional<std::string> FormatProblem(const ByteReader& read, std::string& h) {
  const std::int64_t width = I32(h, 18);
  // Widened before llabs, so a height of the 32-bit minimum gives a positive count.
  const std::int64_t rows = std::llabs(std::int64_t{I32(h, 22)});
  const int planes = U16(h, 26);
  const int bits = U16(h, 28);
  const std::uint32_t compression = U32(h, 30);
  if (width <= 0 || rows == 0) return "bitmap has no pixels";
  // The product is formed only after both sides are held to 32768, so it stays far inside 64 bits.
  if (width > kMaxBitmapSide || rows > kMaxBitmapSide || width * rows > kMaxBitmapPixels) return "bitmap is too large";
  if (planes != 1) return "bitmaps with " + std::to_string(planes) + " colour planes are not supported";
  if (bits != 24 && bits != 32) return "only 24- and 32-bit bitmaps are supported";
  if (compression == kBitFields) return BitFieldsProblem(read, h, bits, 3);
  if (compression == kAlphaBitFields) return BitFieldsProblem(read, h, bits, 4);
  if (compression != kUncompressed) return "compressed bitmaps are not supported";
  return std::nullopt;
}

std::variant<Layout, std::string> ReadLayout(const ByteReader& read, std::optional<std::uint64_t> available) {
  std::string h;
  // The first 18 bytes: the 14-byte file header and the info header's size field.
  if (!ReadMore(read, h, kFileHeader + kHeaderSizeField) || h[0] != 'B' || h[1] != 'M') {
    return "not a Windows bitmap file";
  }
  const std::uint32_t headerSize = U32(h, kFileHeader);
  if (std::ranges::find(kOs2HeaderSizes, headerSize) != std::end(kOs2HeaderSizes)) {
    return "OS/2 bitmap headers are not supported";
  }
  if (headerSize < kInfoHeader || headerSize > kMaxInfoHeader) return "unsupported bitmap header";
  // After this `h` holds 14 + headerSize bytes, so the fields up to byte 53 are there.
  if (!ReadMore(read, h, headerSize - kHeaderSizeField)) return "bitmap file is truncated";
  if (auto problem = FormatProblem(read, h)) return *problem;

  Layout l;
  l.width = I32(h, 18);
  l.rows = std::llabs(std::int64_t{I32(h, 22)});
  // A positive height means the last row comes first in the file; a negative one means top-down.
  l.bottomUp = I32(h, 22) > 0;
  l.bytesPerPixel = U16(h, 28) / 8;
  l.stride = RowStride(l.width, U16(h, 28));
  l.offset = U32(h, 10);
  // Also keeps the subtraction on the skip below from wrapping, since `h` may by now hold the
  // masks too.
  if (l.offset < static_cast<std::int64_t>(h.size())) return "bitmap pixels start inside its header";
  if (l.offset > kMaxPixelStart) return "bitmap pixels start too far into the file";
  // At most 131072-byte rows times 32768 rows, so the sum fits; the check comes before any pixel
  // memory is taken.
  if (available && static_cast<std::uint64_t>(l.offset + l.stride * l.rows) > *available) {
    return "bitmap file is truncated";
  }
  // Skips the gap between headers and pixels by reading it into `h`, leaving the reader at the
  // first row.
  if (!ReadMore(read, h, static_cast<std::size_t>(l.offset) - h.size())) return "bitmap file is truncated";
  return l;
}

// Reads the rows in file order, then turns a bottom-up picture over in place.
std::variant<Bitmap, std::string> ReadPixels(const ByteReader& read, const Layout& l) {
  Bitmap bitmap{{static_cast<std::int32_t>(l.width), static_cast<std::int32_t>(l.rows)}, {}};
  bitmap.pixels.reserve(static_cast<std::size_t>(l.width * l.rows));
  // One whole padded row per read, so the next read starts at the next row; for 32-bit pixels the
  // fourth byte is skipped.
  std::vector<char> row(static_cast<std::size_t>(l.stride));
  for (std::int64_t y = 0; y < l.rows; ++y) {
    if (!read(row)) return "bitmap file is truncated";
    for (std::int64_t x = 0; x < l.width; ++x) {
      const std::size_t p = static_cast<std::size_t>(x * l.bytesPerPixel);
      auto channel = [&](std::size_t i) { return static_cast<unsigned char>(row[p + i]); };
      // Bytes lie blue, green, red in the file.
      bitmap.pixels.push_back(Rgb(channel(2), channel(1), channel(0)));
    }
  }
  if (l.bottomUp) {
    const auto width = static_cast<std::ptrdiff_t>(l.width);
    auto rowAt = [&](std::int64_t y) { return bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width; };
    // Swaps row y with its mirror: 5 rows swap 0 with 4 and 1 with 3, and row 2 stays.
    for (std::int64_t y = 0; y < l.rows / 2; ++y) std::swap_ranges(rowAt(y), rowAt(y + 1), rowAt(l.rows - 1 - y));
  }
  return bitmap;
}

}  // namespace

std::variant<Bitmap, std::string> ReadBitmap(const ByteReader& read, std::optional<std::uint64_t> available) {
  auto layout = ReadLayout(read, available);
  if (auto* problem = std::get_if<std::string>(&layout)) return std::move(*problem);
  return ReadPixels(read, std::get<Layout>(layout));
}

ByteReader MemoryReader(std::string_view bytes) {
  return [bytes, at = std::size_t{0}](std::span<char> into) mutable {
    // `at` never passes the size, so the difference cannot wrap; a short read consumes nothing.
    if (bytes.size() - at < into.size()) return false;
    std::copy_n(bytes.data() + at, into.size(), into.data());
    at += into.size();
    return true;
  };
}

std::variant<Bitmap, std::string> DecodeBitmap(std::string_view bytes) {
  // Passing the length lets a truncated file be refused before its pixels are allocated.
  return ReadBitmap(MemoryReader(bytes), bytes.size());
}

bool WriteBitmap(Size size, const RowSource& rows, const ByteWriter& write) {
  const std::int64_t width = size.width;
  const std::int64_t height = size.height;
  const std::int64_t stride = RowStride(width, 24);
  const auto dataSize = static_cast<std::uint32_t>(stride * height);
  std::string header;
  header += "BM";
  // File size: the 54 header bytes plus the padded pixel rows.
  Put32(header, static_cast<std::uint32_t>(kFileHeader + kInfoHeader) + dataSize);
  Put32(header, 0);
  // Pixels start right after the two headers.
  Put32(header, kFileHeader + kInfoHeader);
  Put32(header, kInfoHeader);
  Put32(header, static_cast<std::uint32_t>(width));
  // A positive height marks the file bottom-up, matching the loop below.
  Put32(header, static_cast<std::uint32_t>(height));
  Put16(header, 1);
  Put16(header, 24);
  Put32(header, kUncompressed);
  Put32(header, dataSize);
  Put32(header, 2835);  // 72 dots per inch
  Put32(header, 2835);
  Put32(header, 0);
  Put32(header, 0);
  if (!write(header)) return false;
  std::vector<Colour> pixels(static_cast<std::size_t>(width));
  // Only the first 3 * width bytes are overwritten per row, so the padding stays zero.
  std::string bytes(static_cast<std::size_t>(stride), '\0');
  // Bottom-up: the picture's last row is written first.
  for (std::int64_t y = height - 1; y >= 0; --y) {
    rows(static_cast<std::int32_t>(y), pixels);
    for (std::size_t x = 0; x < pixels.size(); ++x) {
      bytes[3 * x] = static_cast<char>(BlueOf(pixels[x]));
      bytes[3 * x + 1] = static_cast<char>(GreenOf(pixels[x]));
      bytes[3 * x + 2] = static_cast<char>(RedOf(pixels[x]));
    }
    if (!write(bytes)) return false;
  }
  return true;
}

RowSource RowsOf(const Bitmap& bitmap) {
  // Captures the picture by reference; row y starts at y * width in the top-down pixels.
  return [&bitmap](std::int32_t y, std::span<Colour> row) {
    const auto width = static_cast<std::size_t>(bitmap.size.width);
    std::copy_n(bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * width), width,
                row.begin());
  };
}

std::string EncodeBitmap(const Bitmap& bitmap) {
  std::string out;
  // Reserves the exact file size, header plus padded rows.
  out.reserve(kFileHeader + kInfoHeader +
              static_cast<std::size_t>(RowStride(bitmap.size.width, 24) * std::int64_t{bitmap.size.height}));
  // This writer never fails, so WriteBitmap's result is always true here.
  WriteBitmap(bitmap.size, RowsOf(bitmap), [&](std::string_view bytes) {
    out += bytes;
    return true;
  });
  return out;
}

}  // namespace gw
