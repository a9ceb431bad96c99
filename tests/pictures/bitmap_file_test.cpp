// Windows bitmap files read and written, and refused with the reason when
// damaged, too large or not bitmaps at all.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "pictures/bitmap_file.h"
#include "tests/pictures/sample_bitmap.h"

namespace gw {
namespace {

using test::Sample;

// Little-endian, as bitmap files store integers: 0x12345678 becomes the bytes 78 56 34 12.
void Put32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The bitmap compression values for three colour masks and for four masks with alpha.
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

// A 32-bit file, top-down when `topDown`, made by hand from a picture. Its
// info header has `headerSize` bytes; the red, green, blue and alpha masks,
// of 8 bits each, start at its byte 40 (after it when it has only 40).
std::string ThirtyTwoBit(const Bitmap& b, bool topDown, std::uint32_t compression = 0, std::uint32_t headerSize = 40) {
  // The 14-byte file header and 40-byte info header of an encoded 1 x 1 picture are reused, and
  // the fields below are rewritten.
  std::string s = EncodeBitmap({{1, 1}, {0}});  // borrow a valid header, then rewrite it
  // Headers longer than 40 bytes hold the masks themselves; a 40-byte header is followed by 12
  // bytes of masks for bit fields, or 16 with alpha.
  const std::size_t masksAfter = headerSize > 40                  ? 0
                                 : compression == kBitFields      ? 12
                                 : compression == kAlphaBitFields ? 16
                                                                  : 0;
  s.resize(14 + headerSize + masksAfter);
  // The pixels start right after the header and masks, at the file's current length.
  Put32(s, 10, static_cast<std::uint32_t>(s.size()));
  Put32(s, 14, headerSize);
  // A negative height marks rows stored top to bottom.
  Put32(s, 22, static_cast<std::uint32_t>(topDown ? -b.size.height : b.size.height));
  Put32(s, 18, static_cast<std::uint32_t>(b.size.width));
  s[28] = 32;
  Put32(s, 30, compression);
  const std::uint32_t masks[] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
  // Masks are written from byte 54 only while they fit. With a 40-byte header and bit fields the
  // file is 66 bytes, so red, green and blue go in and the alpha mask does not.
  for (std::size_t i = 0; i < 4 && 54 + 4 * i < s.size(); ++i) Put32(s, 54 + 4 * i, masks[i]);
  for (int row = 0; row < b.size.height; ++row) {
    // Bottom-up files store the last row first. Each pixel is blue, green, red and a 0x7F fourth
    // byte; four bytes per pixel keep every row a multiple of four, so no padding follows.
    const int y = topDown ? row : b.size.height - 1 - row;
    for (int x = 0; x < b.size.width; ++x) {
      const Colour c = b.pixels[static_cast<std::size_t>(y * b.size.width + x)];
      s += static_cast<char>(BlueOf(c));
      s += static_cast<char>(GreenOf(c));
      s += static_cast<char>(RedOf(c));
      s += '\x7F';
    }
  }
  // The file size at byte 2 is set last, once every pixel has been appended.
  Put32(s, 2, static_cast<std::uint32_t>(s.size()));
  return s;
}

TEST(BitmapFile, RoundTripsAndReadsEveryLayout) {
  for (const Size size : {Size{1, 1}, Size{3, 2}, Size{5, 7}, Size{848, 3}}) {
    const Bitmap original = Sample(size);
    std::string noAlpha = ThirtyTwoBit(original, true, kAlphaBitFields, 108);
    // Byte 66 is the alpha mask in the longer header (14 + 52), after red, green and blue at 54,
    // 58 and 62.
    Put32(noAlpha, 66, 0);  // an alpha mask of nothing
    // Every layout must decode to the original pixels, so the 0x7F fourth byte never shows in
    // them.
    for (const std::string& file :
         {EncodeBitmap(original), ThirtyTwoBit(original, true), ThirtyTwoBit(original, false),
          ThirtyTwoBit(original, true, kBitFields), ThirtyTwoBit(original, false, kBitFields, 124),
          ThirtyTwoBit(original, true, kAlphaBitFields, 108), ThirtyTwoBit(original, false, kAlphaBitFields, 124),
          ThirtyTwoBit(original, true, kAlphaBitFields), noAlpha}) {
      auto decoded = DecodeBitmap(file);
      ASSERT_TRUE(std::holds_alternative<Bitmap>(decoded)) << std::get<std::string>(decoded);
      EXPECT_EQ(std::get<Bitmap>(decoded).size, original.size);
      EXPECT_EQ(std::get<Bitmap>(decoded).pixels, original.pixels);
    }
  }
}

TEST(BitmapFile, RejectsWhatItCannotReadAndNamesIt) {
  const std::string good = EncodeBitmap(Sample({4, 4}));
  // A copy of good, or of s when one is given, with a 32-bit value put at byte at.
  auto with = [&](std::size_t at, std::uint32_t value, std::string s = {}) {
    if (s.empty()) s = good;
    Put32(s, at, value);
    return s;
  };
  auto byte = [&](std::size_t at, char value, std::string s) {
    s[at] = value;
    return s;
  };
  const std::string bitFields = ThirtyTwoBit(Sample({2, 2}), true, kBitFields);
  const std::string alphaBitFields = ThirtyTwoBit(Sample({2, 2}), true, kAlphaBitFields, 124);
  // Width is at 18 and height at 22, so width 0x80000000 is negative and counts as no pixels,
  // while height 0x80000001 reads as -2147483647, a top-down picture of 2147483647 rows. Planes
  // are at 26, bits per pixel at 28 and compression at 30; good is a 24-bit file, so mask
  // compression on it is refused.
  const std::pair<std::string, std::string> cases[] = {
      {"", "not a Windows bitmap file"},
      {"BM", "not a Windows bitmap file"},
      {"XY" + good.substr(2), "not a Windows bitmap file"},
      {std::string(4096, '\0'), "not a Windows bitmap file"},
      {good.substr(0, good.size() - 1), "bitmap file is truncated"},
      {good.substr(0, 40), "bitmap file is truncated"},
      {with(10, 0xFFFFFFF0u), "bitmap pixels start too far into the file"},
      {with(10, 4), "bitmap pixels start inside its header"},
      {with(14, 12), "OS/2 bitmap headers are not supported"},
      {with(14, 16), "OS/2 bitmap headers are not supported"},
      {with(14, 20), "unsupported bitmap header"},
      {with(18, 0), "bitmap has no pixels"},
      {with(22, 0), "bitmap has no pixels"},
      {with(18, 0x80000000u), "bitmap has no pixels"},
      {with(18, 100000000), "bitmap is too large"},
      {with(18, 40000), "bitmap is too large"},        // wider than any screen, though few pixels
      {with(22, 0x80000001u), "bitmap is too large"},  // a huge top-down height
      {byte(26, 0, good), "bitmaps with 0 colour planes are not supported"},
      {byte(26, 3, good), "bitmaps with 3 colour planes are not supported"},
      {byte(28, 16, good), "only 24- and 32-bit bitmaps are supported"},
      {byte(28, 8, good), "only 24- and 32-bit bitmaps are supported"},
      {with(30, 1), "compressed bitmaps are not supported"},
      {with(30, 3), "bit-field masks on 24-bit pixels are not supported"},
      {with(54, 0x0000FF00u, bitFields), "bit-field masks other than 8-bit red, green and blue are not supported"},
      {with(62, 0x0000001Fu, bitFields), "bit-field masks other than 8-bit red, green and blue are not supported"},
      {with(30, kAlphaBitFields), "bit-field masks on 24-bit pixels are not supported"},
      {with(58, 0x000000FFu, alphaBitFields), "bit-field masks other than 8-bit red, green and blue are not supported"},
      {with(66, 0x00FF0000u, alphaBitFields),  // alpha over red
       "bit-field masks other than 8-bit red, green and blue are not supported"},
  };
  // Each damaged file must be refused with exactly its reason, never decoded.
  for (const auto& [file, reason] : cases) {
    auto decoded = DecodeBitmap(file);
    ASSERT_TRUE(std::holds_alternative<std::string>(decoded)) << reason;
    EXPECT_EQ(std::get<std::string>(decoded), reason);
  }
}

// A reader over a file that never ends: `file`, then `filler` bytes forever.
struct EndlessFile {
  std::string file;
  char filler = 0;
  std::size_t taken = 0;
  bool Read(std::span<char> into) {
    for (char& c : into) c = taken < file.size() ? file[taken++] : (++taken, filler);
    return true;
  }
};

// With no size given, the reader must stop at the last byte the header accounts for, whether the
// filler is zero or 0x7F.
TEST(BitmapFile, ReadsNoMoreThanTheHeaderPromises) {
  const Bitmap picture = Sample({5, 3});
  const std::string file = EncodeBitmap(picture);
  for (const char filler : {'\0', '\x7F'}) {
    EndlessFile endless{file, filler};
    auto decoded = ReadBitmap([&](std::span<char> into) { return endless.Read(into); }, std::nullopt);
    ASSERT_TRUE(std::holds_alternative<Bitmap>(decoded));
    EXPECT_EQ(std::get<Bitmap>(decoded).pixels, picture.pixels);
    EXPECT_EQ(endless.taken, file.size());
  }
}

TEST(BitmapFile, RefusesADeviceOfZerosAtItsFirstBytes) {
  EndlessFile zeros{{}, '\0'};
  auto decoded = ReadBitmap([&](std::span<char> into) { return zeros.Read(into); }, std::nullopt);
  EXPECT_EQ(std::get<std::string>(decoded), "not a Windows bitmap file");
  // 18 bytes cover the 14-byte file header and the info header's size field; a stream of zeros
  // fails the "BM" check within them.
  EXPECT_LE(zeros.taken, 18u);
}

}  // namespace
}  // namespace gw
