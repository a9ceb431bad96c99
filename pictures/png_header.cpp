/*
 * Parses the 13-byte header chunk into a PngHeader and derives the image data's shape from it.
 * ParsePngHeader checks the size against the bitmap limits. It looks the colour type and depth up
 * in a table that also says how many samples a pixel has and which of them are red, green and
 * blue. Passes gives the seven Adam7 passes for an interlaced picture, or one pass over every
 * pixel otherwise. PassSize, RowBytes and InflatedLength then count the rows and bytes each pass
 * adds.
 */
#include "pictures/png_header.h"

#include <initializer_list>

#include "pictures/bitmap_file.h"

namespace gw {

namespace {

// Each allowed depth sets its own bit; for example {8, 16} gives 1<<8 | 1<<16, which LayoutOf
// tests a depth against.
constexpr std::uint32_t Depths(std::initializer_list<int> depths) {
  std::uint32_t set = 0;
  for (const int depth : depths) set |= std::uint32_t{1} << depth;
  return set;
}

// Grey, palette and grey-alpha layouts read sample 0 for all three channels, so grey-alpha's
// second sample is never read; RGB and RGBA read samples 0 to 2.
constexpr PngColourLayout kColourLayouts[] = {
    {PngColourType::Grey, 1, {0, 0, 0}, Depths({1, 2, 4, 8, 16})},
    {PngColourType::Rgb, 3, {0, 1, 2}, Depths({8, 16})},
    {PngColourType::Palette, 1, {0, 0, 0}, Depths({1, 2, 4, 8})},
    {PngColourType::GreyAlpha, 2, {0, 0, 0}, Depths({8, 16})},
    {PngColourType::Rgba, 4, {0, 1, 2}, Depths({8, 16})},
};

// Each entry is x0, y0, dx, dy. The first pass takes every eighth pixel of every eighth row from
// the corner, and the last takes the odd-numbered rows whole.
constexpr PngPass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
constexpr PngPass kWholePicture[] = {{0, 0, 1, 1}};

constexpr std::size_t kWidthAt = 0;
constexpr std::size_t kHeightAt = 4;
constexpr std::size_t kDepthAt = 8;
constexpr std::size_t kColourTypeAt = 9;
constexpr std::size_t kCompressionAt = 10;
constexpr std::size_t kFilterMethodAt = 11;
constexpr std::size_t kInterlaceAt = 12;

std::uint32_t BigEndian32(std::span<const unsigned char> b, std::size_t at) {
  return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

const PngColourLayout* LayoutOf(unsigned char type, unsigned char depth) {
  for (const PngColourLayout& layout : kColourLayouts) {
    // The depth < 32 test keeps the shift inside the 32-bit mask, since the header byte can be up
    // to 255.
    if (static_cast<unsigned char>(layout.type) == type && depth < 32 && (layout.depths >> depth & 1) != 0)
      return &layout;
  }
  return nullptr;
}

std::int32_t Count(std::int32_t length, std::int32_t start, std::int32_t step) {
  // Counts start, start+step, ... below length. Width 5, start 4, step 8 gives (5-4+7)/8 = 1;
  // width 3 with start 4 gives 0.
  return length > start ? (length - start + step - 1) / step : 0;
}

}  // namespace

std::span<const PngPass> PngHeader::Passes() const {
  if (interlaced) return kAdam7;
  return kWholePicture;
}

Size PngHeader::PassSize(const PngPass& pass) const {
  return {Count(size.width, pass.x0, pass.dx), Count(size.height, pass.y0, pass.dy)};
}

std::size_t PngHeader::RowBytes(std::int32_t pixels) const {
  // Pixels times samples times depth, rounded up to whole bytes: 3 grey pixels at 2 bits take 6
  // bits, so 1 byte.
  const auto bits = static_cast<std::size_t>(pixels) * static_cast<std::size_t>(colour->samples * bitDepth);
  return (bits + 7) / 8;
}

// One pixel's bytes, which is 1 for depths below 8.
std::size_t PngHeader::FilterUnit() const { return RowBytes(1); }

std::uint64_t PngHeader::InflatedLength() const {
  std::uint64_t length = 0;
  for (const PngPass& pass : Passes()) {
    const Size rows = PassSize(pass);
    // A pass with no columns adds no rows, not even filter bytes. For example, a 1x1 interlaced
    // 8-bit grey picture has data only in the first pass: one row of 1 + 1 bytes.
    if (rows.width > 0) length += static_cast<std::uint64_t>(rows.height) * (1 + RowBytes(rows.width));
  }
  return length;
}

std::variant<PngHeader, std::string> ParsePngHeader(std::span<const unsigned char, kPngHeaderLength> data) {
  // Read into 64 bits so width * height cannot overflow before the pixel limit is checked.
  const std::int64_t width = BigEndian32(data, kWidthAt);
  const std::int64_t height = BigEndian32(data, kHeightAt);
  if (width == 0 || height == 0) return "PNG picture has no pixels";
  if (width > kMaxBitmapSide || height > kMaxBitmapSide || width * height > kMaxBitmapPixels) {
    return "PNG picture is too large";
  }
  const PngColourLayout* colour = LayoutOf(data[kColourTypeAt], data[kDepthAt]);
  // Compression and filter method must be 0 and interlace 0 or 1; anything else is refused, as are
  // unknown type and depth pairs.
  if (colour == nullptr || data[kCompressionAt] != 0 || data[kFilterMethodAt] != 0 || data[kInterlaceAt] > 1) {
    return "unsupported or damaged PNG header";
  }
  return PngHeader{{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)},
                   data[kDepthAt],
                   colour,
                   data[kInterlaceAt] == 1};
}

}  // namespace gw
