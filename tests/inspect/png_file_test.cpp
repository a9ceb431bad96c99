// PNG files read and written, and refused when damaged, too large or not
// PNG at all; the kind of a file is told by its first bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/bitmap_file.h"
#include "platform/picture_file.h"
#include "platform/png_file.h"
#include "tests/inspect/sample_bitmap.h"

namespace gw {
namespace {

using test::Sample;

// Big-endian, as PNG stores its integers: 0x12345678 becomes the bytes 12 34 56 78.
void PutBig32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

// The file's header chunk says `width` x `height` (its checksum is not kept up to date).
std::string WithSize(std::string file, std::uint32_t width, std::uint32_t height) {
  // After the 8-byte signature come the header chunk's length and type, so its width starts at
  // byte 16 and its height at 20.
  PutBig32(file, 16, width);
  PutBig32(file, 20, height);
  return file;
}

// DecodePicture tells PNG from bitmap by the first bytes alone; both encodings must give back the
// exact size and pixels.
TEST(PngFile, RoundTripsAndIsToldFromABitmapByItsBytes) {
  for (const Size size : {Size{1, 1}, Size{3, 2}, Size{5, 7}, Size{848, 3}}) {
    const Bitmap original = Sample(size);
    for (const std::string& file : {EncodePng(original), EncodeBitmap(original)}) {
      auto decoded = DecodePicture(file);
      ASSERT_TRUE(std::holds_alternative<Bitmap>(decoded)) << std::get<std::string>(decoded);
      EXPECT_EQ(std::get<Bitmap>(decoded).size, original.size);
      EXPECT_EQ(std::get<Bitmap>(decoded).pixels, original.pixels);
    }
  }
}

TEST(PngFile, RejectsWhatItCannotReadAndNamesIt) {
  const std::string good = EncodePng(Sample({4, 4}));
  std::string noHeader = good;
  // Bytes 12 to 15 hold the first chunk's type; renaming it leaves the file without a header
  // chunk.
  noHeader.replace(12, 4, "tEXt");
  std::string damagedPixels = good;
  // The header chunk takes 25 bytes after the 8-byte signature, so the next chunk starts at 33 and
  // its data at 41; overwriting from there spoils the zlib header.
  for (std::size_t i = 41; i < damagedPixels.size() - 16; ++i) damagedPixels[i] = static_cast<char>(0xA5);
  std::string colourType = good;
  // Byte 25 is the colour type, after the bit depth at 24.
  colourType[25] = 5;  // no such colour type
  std::string headerLength = good;
  // The header chunk's length field says 12 instead of 13.
  PutBig32(headerLength, 8, 12);
  std::string hugeChunk = good;
  // The next chunk's length is set to 2^31, past the largest length PNG allows.
  PutBig32(hugeChunk, 33, 0x80000000u);
  // 16384 x 8193 is one row past 16384 x 8192; 8 x 4 claims more pixels than the data of the 4 x 4
  // picture holds.
  const std::pair<std::string, std::string> cases[] = {
      {"", "neither a Windows bitmap nor a PNG file"},
      {"\x89", "neither a Windows bitmap nor a PNG file"},
      {"GIF89a", "neither a Windows bitmap nor a PNG file"},
      {"\x89PNG\r\n\x1a", "not a PNG file"},
      {"\x89PNG\n\r\x1a\n", "not a PNG file"},
      {good.substr(0, 8), "PNG file is truncated"},
      {good.substr(0, 20), "PNG file is truncated"},
      {good.substr(0, good.size() - 1), "PNG file is truncated"},
      {noHeader, "damaged PNG file (no header chunk)"},
      {headerLength, "damaged PNG file (header chunk of a wrong length)"},
      {hugeChunk, "damaged PNG file (chunk length out of range)"},
      {WithSize(good, 0, 4), "PNG picture has no pixels"},
      {WithSize(good, 4, 0), "PNG picture has no pixels"},
      {WithSize(good, 40000, 1), "PNG picture is too large"},        // wider than any screen, though few pixels
      {WithSize(good, 0x80000001u, 1), "PNG picture is too large"},  // negative to a reader of signed fields
      {WithSize(good, 32768, 32768), "PNG picture is too large"},    // within each side, not in all
      {WithSize(good, 16384, 8193), "PNG picture is too large"},
      {colourType, "unsupported or damaged PNG header"},
      {WithSize(good, 8, 4), "damaged or unsupported PNG file (not enough pixels)"},
      {damagedPixels, "damaged or unsupported PNG file (bad zlib header)"},
  };
  for (const auto& [file, reason] : cases) {
    SCOPED_TRACE(reason);
    auto decoded = DecodePicture(file);
    ASSERT_TRUE(std::holds_alternative<std::string>(decoded));
    EXPECT_EQ(std::get<std::string>(decoded), reason);
  }
}

// The reader never runs out and hands out zeros after the file; taken counts every byte asked for,
// so equality with the file's length shows that reading stops at the end chunk.
TEST(PngFile, ReadsNothingPastItsEndChunk) {
  const Bitmap picture = Sample({5, 3});
  const std::string file = EncodePng(picture);
  std::size_t taken = 0;
  const ByteReader endless = [&](std::span<char> into) {
    for (char& c : into) c = taken < file.size() ? file[taken] : '\0', ++taken;
    return true;
  };
  auto decoded = ReadPicture(endless, std::nullopt);
  ASSERT_TRUE(std::holds_alternative<Bitmap>(decoded));
  EXPECT_EQ(std::get<Bitmap>(decoded).pixels, picture.pixels);
  EXPECT_EQ(taken, file.size());
}

}  // namespace
}  // namespace gw
