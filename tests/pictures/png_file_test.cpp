// PNG files read and written, and refused when damaged, too large or not
// PNG at all; the kind of a file read is told by its first bytes, the kind
// written by its name.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "pictures/bitmap_file.h"
#include "pictures/bitmap_or_png.h"
#include "pictures/png_file.h"
#include "tests/pictures/png_fixture.h"
#include "tests/pictures/sample_bitmap.h"

namespace gw {
namespace {

using test::Sample;

// Overwrites the four bytes from `at` with v, most significant byte first, so 12 becomes 0, 0, 0,
// 12; `s` must already hold those bytes, because nothing is appended.
void PutBig32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

constexpr std::size_t kHeaderChunkAt = 8;
// The header chunk takes 25 bytes: a 4-byte length, a 4-byte type, 13 data bytes and a 4-byte
// checksum, so 8 + 25 = 33.
constexpr std::size_t kFirstDataChunkAt = 33;  // after the signature and the header chunk

// The file's header chunk says `width` x `height`.
std::string WithSize(std::string file, std::uint32_t width, std::uint32_t height) {
  // Width sits at 16, past the signature and the chunk's length and type fields (8 + 4 + 4);
  // height follows at 20.
  PutBig32(file, 16, width);
  PutBig32(file, 20, height);
  // Recomputing the checksum lets the file get past the checksum check, so the reader's refusal
  // comes from the size alone.
  return test::Resealed(file, kHeaderChunkAt);
}

// Each size is written both as PNG and as a bitmap, and both files go through the same
// DecodePicture, which must pick the right reader and give back identical pixels.
TEST(PngFile, RoundTripsAndIsToldFromABitmapByItsBytes) {
  for (const Size size : {Size{1, 1}, Size{3, 2}, Size{5, 7}, Size{848, 3}}) {
    const Bitmap original = Sample(size);
    for (const std::string& file : {EncodePng(original), EncodeBitmap(original)}) {
      auto decoded = DecodePicture(file);
      // The streamed message is built only when the assertion fails, so std::get<std::string> runs
      // only when the variant does hold the refusal.
      ASSERT_TRUE(std::holds_alternative<Bitmap>(decoded)) << std::get<std::string>(decoded);
      EXPECT_EQ(std::get<Bitmap>(decoded).size, original.size);
      EXPECT_EQ(std::get<Bitmap>(decoded).pixels, original.pixels);
    }
  }
}

TEST(PictureFormat, IsPngForANameEndingInPngInAnyLetterCaseElseABitmap) {
  EXPECT_EQ(FormatForName("session.png"), PictureFormat::Png);
  EXPECT_EQ(FormatForName("Z:\\out\\SHOT.Png"), PictureFormat::Png);
  EXPECT_EQ(FormatForName(".png"), PictureFormat::Png);
  // Only a name ending in ".png" counts: a bare "png" lacks the dot, and ".png" followed by more
  // letters or another extension is a bitmap.
  EXPECT_EQ(FormatForName("png"), PictureFormat::Bitmap);
  EXPECT_EQ(FormatForName("shot.png.bmp"), PictureFormat::Bitmap);
  EXPECT_EQ(FormatForName("shot.pngs"), PictureFormat::Bitmap);
}

TEST(PngFile, RejectsWhatItCannotReadAndNamesIt) {
  const std::string good = EncodePng(Sample({4, 4}));
  std::string noHeader = good;
  // Bytes 12 to 15 are the first chunk's type, so the file then opens with a text chunk and has no
  // header chunk.
  noHeader.replace(12, 4, "tEXt");
  std::string damagedPixels = good;
  // Data starts at 41 (33 plus an 8-byte length and type); the last 16 bytes left alone are that
  // chunk's checksum and the 12-byte end chunk. The first two 0xA5 bytes then fail zlib's header
  // check, as the expected reason shows.
  for (std::size_t i = 41; i < damagedPixels.size() - 16; ++i) damagedPixels[i] = static_cast<char>(0xA5);
  // Resealed so the chunk's checksum holds and the refusal comes from inflating, not from the
  // checksum.
  damagedPixels = test::Resealed(damagedPixels, kFirstDataChunkAt);
  std::string colourType = good;
  // Offset 25 is 16 + 4 + 4 + 1: the colour type byte after width, height and bit depth.
  colourType[25] = 5;  // no such colour type
  colourType = test::Resealed(colourType, kHeaderChunkAt);
  std::string headerLength = good;
  // The header's length field says 12 instead of 13; the checksum is not redone, so the length
  // must be checked first to give this reason.
  PutBig32(headerLength, 8, 12);
  std::string hugeChunk = good;
  // 2^31 is past the largest chunk length PNG allows (2^31 - 1).
  PutBig32(hugeChunk, 33, 0x80000000u);
  // Each file is damaged in one way, paired with the exact refusal. A signature with CR and LF
  // swapped or cut short is "not a PNG file", while shorter or unrelated bytes are neither kind.
  // The 4 x 8 file holds rows for only four, and 2000 x 1000 is refused before any pixels are
  // allocated.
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
      {WithSize(good, 4, 8), "damaged or unsupported PNG file (not enough pixels)"},  // rows of the right length
      // Its image data could not inflate to the rows such a picture needs: refused before its pixels are made.
      {WithSize(good, 2000, 1000), "PNG file is too short for a picture of 2000 x 1000 pixels"},
      {damagedPixels, "damaged or unsupported PNG file (image data: incorrect header check)"},
  };
  // SCOPED_TRACE tags any failure with the expected reason, so the failing case can be told apart
  // from its neighbours.
  for (const auto& [file, reason] : cases) {
    SCOPED_TRACE(reason);
    auto decoded = DecodePicture(file);
    ASSERT_TRUE(std::holds_alternative<std::string>(decoded));
    EXPECT_EQ(std::get<std::string>(decoded), reason);
  }
}

// The most a byte of zlib's data inflates to bounds what a file's length can
// hold; a picture compressed as far as zlib goes comes close to that bound
// and is read.
TEST(PngFile, ReadsAPictureCompressedAsFarAsZlibGoes) {
  // All-zero grey rows: each is 1 filter byte plus 4096 bytes, so 2048 x 4097 = 8,390,656 bytes
  // inflated.
  const test::PngPicture black{4096, 2048, test::kGrey, 8, std::vector<unsigned>(std::size_t{4096} * 2048, 0)};
  // No filter, so every byte fed to zlib is zero, the case zlib compresses furthest.
  const std::string file = test::PngFileOf(black, test::kNone, false);
  // 8,390,656 / 1000 is 8390, so a file below that length inflates to over 1000 bytes a byte, near
  // deflate's limit of about 1032 to 1. A reader bounding output by input length must allow that
  // ratio.
  ASSERT_LT(file.size(), std::size_t{2048} * 4097 / 1000);  // over 1000 bytes of rows a byte
  auto decoded = DecodePicture(file);
  ASSERT_TRUE(std::holds_alternative<Bitmap>(decoded)) << std::get<std::string>(decoded);
  EXPECT_EQ(std::get<Bitmap>(decoded).size, (Size{4096, 2048}));
}

// The reader must stop at the end chunk, because the source behind it never runs dry.
TEST(PngFile, ReadsNothingPastItsEndChunk) {
  const Bitmap picture = Sample({5, 3});
  const std::string file = EncodePng(picture);
  std::size_t taken = 0;
  // Hands out the file's bytes, then zero bytes forever, and never reports an end; `taken` counts
  // every byte asked for.
  const ByteReader endless = [&](std::span<char> into) {
    // The comma operator bumps `taken` for each byte, including those past the file.
    for (char& c : into) c = taken < file.size() ? file[taken] : '\0', ++taken;
    return true;
  };
  auto decoded = ReadPicture(endless, std::nullopt);
  ASSERT_TRUE(std::holds_alternative<Bitmap>(decoded));
  EXPECT_EQ(std::get<Bitmap>(decoded).pixels, picture.pixels);
  // Equal counts show not one byte was asked for past the end chunk's checksum.
  EXPECT_EQ(taken, file.size());
}

using test::kGrey;
using test::kGreyAlpha;
using test::kPalette;
using test::kRgb;
using test::kRgba;
using test::PngChunk;
using test::PngPicture;

Colour Grey(int v) { return Rgb(v, v, v); }

// The 8-bit level nearest to a 16-bit sample.
int Nearest8(int v16) { return static_cast<int>(std::lround(v16 / 257.0)); }

// A PLTE chunk holding three bytes per entry, red, green, blue, in the given order.
std::string Palette(const std::vector<Colour>& entries) {
  std::string data;
  for (const Colour c : entries)
    data += {static_cast<char>(RedOf(c)), static_cast<char>(GreenOf(c)), static_cast<char>(BlueOf(c))};
  return PngChunk("PLTE", data);
}

// Entry i is (i, 255 - i, 3i mod 256).
std::string RampPalette(int entries) {
  std::vector<Colour> ramp;
  for (int i = 0; i < entries; ++i) ramp.push_back(Rgb(i, 255 - i, 3 * i % 256));
  return Palette(ramp);
}

// One 3 x 2 picture, the chunks placed before its image data, and the six colours it must read as,
// row by row.
struct ColourCase {
  const char* name;
  PngPicture picture;  // 3 x 2 pixels
  std::string before;  // palette and transparency chunks
  std::vector<Colour> expected;
};

const Colour kWhite = Grey(255);
const Colour kBlack = Grey(0);

// Each case is made by a call, one at a time: built as one braced list, GCC 12
// for Windows warns that its clean-up would free vectors not yet built.
ColourCase Case(const char* name, PngPicture picture, std::string before, std::vector<Colour> expected) {
  return {name, std::move(picture), std::move(before), std::move(expected)};
}

std::vector<ColourCase> ColourCases() {
  // For an RGB picture tRNS holds three 16-bit samples, here 255, 0, 0, so pure red is marked
  // transparent.
  const std::string redTransparent = PngChunk("tRNS", std::string("\0\xFF\0\0\0\0", 6));
  std::vector<ColourCase> cases;
  // At 1 bit, sample 1 is full white.
  cases.push_back(
      Case("grey 1", {3, 2, kGrey, 1, {1, 0, 1, 0, 1, 0}}, "", {kWhite, kBlack, kWhite, kBlack, kWhite, kBlack}));
  // 2-bit levels scale by 255 / 3 = 85, so 3 reads as 255.
  cases.push_back(Case("grey 2", {3, 2, kGrey, 2, {0, 1, 2, 3, 2, 1}}, "",
                       {Grey(0), Grey(85), Grey(170), Grey(255), Grey(170), Grey(85)}));
  // 4-bit levels scale by 17, so 9 reads as 153 and 15 as 255.
  cases.push_back(Case("grey 4", {3, 2, kGrey, 4, {0, 5, 15, 9, 10, 1}}, "",
                       {Grey(0), Grey(85), Grey(255), Grey(153), Grey(170), Grey(17)}));
  cases.push_back(Case("grey 8", {3, 2, kGrey, 8, {0, 128, 255, 17, 34, 200}}, "",
                       {Grey(0), Grey(128), Grey(255), Grey(17), Grey(34), Grey(200)}));
  // 16-bit samples are rounded to the nearest 8-bit level (v / 257), not cut to their high byte.
  cases.push_back(Case("grey 16", {3, 2, kGrey, 16, {0x0000, 0x12FF, 0xFFFF, 0x8000, 0x00FF, 0xABCD}}, "",
                       {Grey(0), Grey(0x13), Grey(0xFF), Grey(0x80), Grey(1), Grey(0xAB)}));
  // Grey 128 is marked transparent, yet the expected colours keep it grey: transparency is not
  // applied to the colour.
  cases.push_back(Case("grey 8, grey 128 transparent", {3, 2, kGrey, 8, {128, 0, 128, 255, 128, 7}},
                       PngChunk("tRNS", std::string("\0\x80", 2)),
                       {Grey(128), Grey(0), Grey(128), Grey(255), Grey(128), Grey(7)}));
  cases.push_back(Case("rgb 8", {3, 2, kRgb, 8, {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 250, 128, 7, 9, 9, 9}}, "",
                       {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(1, 2, 3), Rgb(250, 128, 7), Rgb(9, 9, 9)}));
  cases.push_back(Case("rgb 8, red transparent",
                       {3, 2, kRgb, 8, {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 255, 0, 0, 9, 9, 9}}, redTransparent,
                       {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(1, 2, 3), Rgb(255, 0, 0), Rgb(9, 9, 9)}));
  // 0xFF00 / 257 is 254, so red reads 0xFE rather than its high byte 0xFF; 0x80FF gives 128.49,
  // rounded to 128.
  cases.push_back(Case(
      "rgb 16",
      {3,
       2,
       kRgb,
       16,
       {0xFF00, 0x0001, 0x80FF, 0x0102, 0x0304, 0x0506, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0x7F80, 0x8000, 0x00FF, 0xC3C3,
        0x3C3C, 0x9999}},
      "",
      {Rgb(0xFE, 0, 0x80), Rgb(1, 3, 5), Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(0x7F, 0x80, 1), Rgb(0xC3, 0x3C, 0x99)}));
  // Each 1-bit index picks its palette entry directly: 1 is the second colour.
  cases.push_back(Case(
      "palette 1", {3, 2, kPalette, 1, {1, 0, 1, 0, 0, 1}}, Palette({Rgb(10, 20, 30), Rgb(200, 100, 50)}),
      {Rgb(200, 100, 50), Rgb(10, 20, 30), Rgb(200, 100, 50), Rgb(10, 20, 30), Rgb(10, 20, 30), Rgb(200, 100, 50)}));
  // A one-byte tRNS makes entry 0 fully transparent; the pixel still reads as entry 0's red.
  cases.push_back(
      Case("palette 2, entry 0 transparent", {3, 2, kPalette, 2, {0, 1, 2, 3, 2, 1}},
           Palette({Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(255, 255, 0)}) +
               PngChunk("tRNS", std::string(1, '\0')),
           {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(255, 255, 0), Rgb(0, 0, 255), Rgb(0, 255, 0)}));
  // 4-bit indices reach 15, but every index here stays below the 12 entries given.
  cases.push_back(
      Case("palette 4 of 12 entries", {3, 2, kPalette, 4, {11, 0, 5, 7, 3, 11}}, RampPalette(12),
           {Rgb(11, 244, 33), Rgb(0, 255, 0), Rgb(5, 250, 15), Rgb(7, 248, 21), Rgb(3, 252, 9), Rgb(11, 244, 33)}));
  // Entries 0 and 1 get alpha 0 and 0x80, yet the expected colours are the plain ramp entries.
  cases.push_back(
      Case("palette 8 of 200 entries, two transparent", {3, 2, kPalette, 8, {199, 0, 17, 100, 42, 1}},
           RampPalette(200) + PngChunk("tRNS", std::string("\0\x80", 2)),
           {Rgb(199, 56, 85), Rgb(0, 255, 0), Rgb(17, 238, 51), Rgb(100, 155, 44), Rgb(42, 213, 126), Rgb(1, 254, 3)}));
  // Samples alternate grey and alpha; alpha is dropped, whatever its value.
  cases.push_back(Case("grey and alpha 8", {3, 2, kGreyAlpha, 8, {10, 0, 20, 255, 30, 128, 40, 1, 50, 0, 60, 255}}, "",
                       {Grey(10), Grey(20), Grey(30), Grey(40), Grey(50), Grey(60)}));
  // Grey samples are 0x1234, 0xFEDC, 0x00FF, 0xFF00, 0x8080, 0x0101; 0x1234 / 257 is about 18.1,
  // so it reads 0x12.
  cases.push_back(
      Case("grey and alpha 16",
           {3, 2, kGreyAlpha, 16, {0x1234, 0, 0xFEDC, 0xFFFF, 0x00FF, 0x8000, 0xFF00, 1, 0x8080, 0, 0x0101, 0xFFFF}},
           "", {Grey(0x12), Grey(0xFE), Grey(1), Grey(0xFE), Grey(0x80), Grey(1)}));
  cases.push_back(
      Case("rgba 8",
           {3, 2, kRgba, 8, {255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 255, 128, 1, 2, 3, 0, 250, 128, 7, 9, 9, 9, 9, 255}},
           "", {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(1, 2, 3), Rgb(250, 128, 7), Rgb(9, 9, 9)}));
  // The same colours as the 16-bit RGB case, with an alpha sample after each pixel that must not
  // change them.
  cases.push_back(Case(
      "rgba 16",
      {3, 2, kRgba, 16, {0xFF00, 0x0001, 0x80FF, 0, 0x0102, 0x0304, 0x0506, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0x8000,
                         0,      0,      0,      0, 0x7F80, 0x8000, 0x00FF, 0x1234, 0xC3C3, 0x3C3C, 0x9999, 0xFFFF}},
      "",
      {Rgb(0xFE, 0, 0x80), Rgb(1, 3, 5), Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(0x7F, 0x80, 1), Rgb(0xC3, 0x3C, 0x99)}));
  return cases;
}

// Sizes are asserted first, so a mismatch stops before pixels are indexed past their end; each
// failing pixel is reported as x,y from its index.
void ExpectPicture(const std::string& file, Size size, const std::vector<Colour>& expected) {
  auto decoded = DecodePicture(file);
  ASSERT_TRUE(std::holds_alternative<Bitmap>(decoded)) << std::get<std::string>(decoded);
  const Bitmap& picture = std::get<Bitmap>(decoded);
  ASSERT_EQ(picture.size, size);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(picture.pixels[i], expected[i])
        << "pixel " << i % static_cast<std::size_t>(size.width) << "," << i / static_cast<std::size_t>(size.width);
  }
}

// Every colour type at every bit depth, through each row filter, in one
// image data chunk and in chunks of one byte, interlaced or not.
TEST(PngFile, ReadsEveryColourTypeAndBitDepthIncludingPalettes) {
  // 17 cases x 5 filters x 2 layouts x 2 chunkings is 340 files.
  for (const ColourCase& c : ColourCases()) {
    for (const test::PngFilter filter : {test::kNone, test::kSub, test::kUp, test::kAverage, test::kPaeth}) {
      for (const bool interlaced : {false, true}) {
        // 65536 keeps these small streams in one image data chunk; 1 puts every compressed byte in
        // its own chunk, so inflation must carry across chunk boundaries.
        for (const std::size_t piece : {std::size_t{1} << 16, std::size_t{1}}) {
          SCOPED_TRACE(testing::Message() << c.name << ", filter " << filter << (interlaced ? ", interlaced" : "")
                                          << ", image data chunks of " << piece);
          ExpectPicture(test::PngFileOf(c.picture, filter, interlaced, c.before, piece), {3, 2}, c.expected);
        }
      }
    }
  }
}

// Pictures large enough for every interlace pass, their pixels set by rule.
TEST(PngFile, PutsEveryInterlacePassInItsPlace) {
  // Captureless lambdas convert to these function pointers, giving each pixel's samples and its
  // expected colour from its coordinates.
  struct Case {
    const char* name;
    test::PngColourType type;
    int depth;
    std::string before;
    std::vector<unsigned> (*samples)(unsigned x, unsigned y);
    Colour (*expected)(int x, int y);
  };
  const std::string palette = Palette({Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(255, 255, 0)});
  const Case cases[] = {
      {"grey 1", kGrey, 1, "", [](unsigned x, unsigned y) { return std::vector<unsigned>{(x + y) % 2}; },
       [](int x, int y) { return Grey((x + y) % 2 * 255); }},
      {"palette 2", kPalette, 2, palette, [](unsigned x, unsigned y) { return std::vector<unsigned>{(x + 2 * y) % 4}; },
       [](int x, int y) {
         const Colour entries[] = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(255, 255, 0)};
         return entries[(x + 2 * y) % 4];
       }},
      {"rgb 16", kRgb, 16, "",
       [](unsigned x, unsigned y) {
         // For x = 12 red is 0xC0FF, and Nearest8 turns 49407 / 257 into 192.
         return std::vector<unsigned>{x << 12 | 0xFF, y << 12, (x + y) << 8};
       },
       [](int x, int y) { return Rgb(Nearest8(x << 12 | 0xFF), Nearest8(y << 12), Nearest8((x + y) << 8)); }},
  };
  // Every pass starts within 4 pixels of the corner, and 13 x 11 covers all seven starts plus part
  // of a second 8 x 8 block, so no pass is empty.
  constexpr int kWidth = 13;
  constexpr int kHeight = 11;
  for (const Case& c : cases) {
    PngPicture picture{kWidth, kHeight, c.type, c.depth, {}};
    std::vector<Colour> expected;
    for (unsigned y = 0; y < kHeight; ++y) {
      for (unsigned x = 0; x < kWidth; ++x) {
        // Samples go in row by row, each pixel's in turn, the order PngPicture expects.
        for (const unsigned sample : c.samples(x, y)) picture.samples.push_back(sample);
        expected.push_back(c.expected(static_cast<int>(x), static_cast<int>(y)));
      }
    }
    for (const test::PngFilter filter : {test::kNone, test::kPaeth}) {
      SCOPED_TRACE(testing::Message() << c.name << ", filter " << filter);
      ExpectPicture(test::PngFileOf(picture, filter, true, c.before), {kWidth, kHeight}, expected);
    }
  }
}

// Files that are damaged in one way each, and the reason given.
TEST(PngFile, RefusesDamagedChunksAndImageData) {
  const PngPicture rgb{3, 2, kRgb, 8, {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 250, 128, 7, 9, 9, 9}};
  const PngPicture indexed{3, 2, kPalette, 2, {0, 1, 2, 3, 2, 1}};
  const std::string threeColours = Palette({Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255)});
  const std::string rows = test::Scanlines(rgb, test::kPaeth, false);
  const std::string data = test::Compressed(rows);
  const std::string good = test::PngFileWith(rgb, false, "", data);
  // XORs one bit, enough to break any checksum covering that byte.
  auto flipped = [](std::string file, std::size_t at) {
    file[at] = static_cast<char>(file[at] ^ 1);
    return file;
  };
  std::string badAdler = data;
  // A zlib stream ends in its Adler-32 check value, so changing its last byte fails only that
  // check.
  badAdler.back() = static_cast<char>(badAdler.back() ^ 1);
  std::string unknownFilter = rows;
  // Filter types run 0 to 4, so 5 names none.
  unknownFilter[0] = 5;
  // 0x7820 is a multiple of 31, so the header passes its check but sets the preset-dictionary
  // flag; dictionary id 1 follows, and the stream cannot inflate without it.
  const std::string presetDictionary = std::string("\x78\x20\0\0\0\1", 6) + data.substr(2);
  // Offsets: 29 is the header checksum's first byte; size - 13 is the image data checksum's last
  // byte, just before the 12-byte end chunk. Each row here is 10 bytes, so 11 extra bytes are
  // refused while 10 are read in the next test.
  const std::pair<std::string, std::string> cases[] = {
      {flipped(good, 29), "damaged PNG file (IHDR chunk fails its checksum)"},
      {flipped(good, good.size() - 13), "damaged PNG file (IDAT chunk fails its checksum)"},
      {flipped(good, good.size() - 1), "damaged PNG file (IEND chunk fails its checksum)"},
      {test::PngFileWith(rgb, false, "", badAdler),
       "damaged or unsupported PNG file (image data: incorrect data check)"},
      {test::PngFileWith(rgb, false, "", data.substr(0, data.size() - 4)),
       "damaged or unsupported PNG file (image data cut short)"},
      {test::PngFileWith(rgb, false, "", test::Compressed(rows + rows.substr(0, 11))),
       "damaged or unsupported PNG file (more image data than the picture holds)"},
      {test::PngFileWith(rgb, false, "", test::Compressed(rows + std::string(1 << 20, '\0'))),
       "damaged or unsupported PNG file (more image data than the picture holds)"},
      {test::PngFileWith(rgb, false, "", test::Compressed(unknownFilter)),
       "damaged or unsupported PNG file (unknown row filter)"},
      {test::PngFileWith(rgb, false, "", presetDictionary),
       "damaged or unsupported PNG file (image data cannot be inflated)"},
      {test::PngFileOf(indexed, test::kNone, false, threeColours),
       "damaged or unsupported PNG file (palette index beyond the palette)"},
      {test::PngFileOf(indexed, test::kNone, false), "damaged PNG file (no palette before the image data)"},
      {test::PngFileOf(indexed, test::kNone, false, PngChunk("PLTE", std::string(10, '\x7F'))),
       "damaged PNG file (palette of a wrong length)"},
      {test::PngFileOf(indexed, test::kNone, false, PngChunk("PLTE", std::string(3 * 257, '\x7F'))),
       "damaged PNG file (palette of a wrong length)"},
      {test::PngFileWith(rgb, false, flipped(threeColours, 10), data),
       "damaged PNG file (PLTE chunk fails its checksum)"},
      {test::PngFileOf(indexed, test::kNone, false, threeColours + threeColours),
       "damaged PNG file (more than one palette)"},
      {test::PngFileWith(rgb, false, PngChunk("IHDR", test::HeaderData(rgb, false)), data),
       "damaged PNG file (more than one header chunk)"},
      {test::PngFileWith(rgb, false, PngChunk("ABCD", ""), data), "unsupported PNG file (unknown critical chunk ABCD)"},
      {test::PngFileWith(rgb, false, PngChunk("ab1d", ""), data), "damaged PNG file (chunk of no valid type)"},
      {test::PngFileWith(rgb, false, "", ""), "damaged PNG file (no image data)"},
      {test::kPngStart + PngChunk("IHDR", test::HeaderData(rgb, false)) + PngChunk("IDAT", data.substr(0, 10)) +
           PngChunk("tEXt", "a") + PngChunk("IDAT", data.substr(10)) + PngChunk("IEND", ""),
       "damaged PNG file (image data chunks apart)"},
      {good.substr(0, good.size() - 12) + PngChunk("IEND", "x"), "damaged PNG file (end chunk not empty)"},
  };
  for (const auto& [file, reason] : cases) {
    auto decoded = DecodePicture(file);
    // A file read as a picture yields the placeholder text, so it fails the comparison instead of
    // throwing.
    const std::string* refusal = std::get_if<std::string>(&decoded);
    EXPECT_EQ(refusal ? *refusal : "(read as a picture)", reason);
  }
}

// What the common readers (libpng's, and so ImageMagick's) read with at most
// a warning, where nothing the picture needs is at stake: each file is the
// picture of its case, read whole.
TEST(PngFile, ReadsWhatCommonReadersAcceptWhereNothingIsAtStake) {
  const PngPicture rgb{3, 2, kRgb, 8, {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 250, 128, 7, 9, 9, 9}};
  const std::vector<Colour> rgbColours = {Rgb(255, 0, 0), Rgb(0, 255, 0),   Rgb(0, 0, 255),
                                          Rgb(1, 2, 3),   Rgb(250, 128, 7), Rgb(9, 9, 9)};
  const PngPicture indexed{3, 2, kPalette, 2, {0, 1, 2, 3, 2, 1}};
  const PngPicture twoColours{3, 2, kPalette, 1, {1, 0, 1, 0, 0, 1}};
  const std::string rows = test::Scanlines(rgb, test::kPaeth, false);
  const std::string data = test::Compressed(rows);
  // Keyword "Title", a NUL, then "shot": a 22-byte chunk whose checksum occupies bytes 18 to 21,
  // so byte 20 breaks only the checksum.
  std::string badText = PngChunk("tEXt", std::string("Title\0shot", 10));
  badText[20] = static_cast<char>(badText[20] ^ 1);
  // Signature and header, with `end` below, let cases build files chunk by chunk.
  const std::string header = test::kPngStart + PngChunk("IHDR", test::HeaderData(rgb, false));
  const std::string end = PngChunk("IEND", "");
  struct Case {
    const char* name;
    std::string file;
    std::vector<Colour> expected;
  };
  // Excess palette entries, trailing bytes, an extra image data chunk and up to one spare row of
  // inflated data are all read. Index 0 of the ramp is (0, 255, 0) and index 1 is (1, 254, 3).
  const Case cases[] = {
      {"a text chunk failing its checksum, before the image data", test::PngFileWith(rgb, false, badText, data),
       rgbColours},
      {"a text chunk failing its checksum, after the image data", header + PngChunk("IDAT", data) + badText + end,
       rgbColours},
      {"a palette of 5 colours for 2-bit indices",
       test::PngFileOf(indexed, test::kNone, false, RampPalette(5)),
       {Rgb(0, 255, 0), Rgb(1, 254, 3), Rgb(2, 253, 6), Rgb(3, 252, 9), Rgb(2, 253, 6), Rgb(1, 254, 3)}},
      {"a palette of 256 colours for 1-bit indices",
       test::PngFileOf(twoColours, test::kNone, false, RampPalette(256)),
       {Rgb(1, 254, 3), Rgb(0, 255, 0), Rgb(1, 254, 3), Rgb(0, 255, 0), Rgb(0, 255, 0), Rgb(1, 254, 3)}},
      {"bytes after the zlib stream", test::PngFileWith(rgb, false, "", data + "more"), rgbColours},
      {"one more image data chunk after the zlib stream",
       header + PngChunk("IDAT", data) + PngChunk("IDAT", "more") + end, rgbColours},
      {"a byte too many in the zlib stream", test::PngFileWith(rgb, false, "", test::Compressed(rows + '\0')),
       rgbColours},
      {"one row too many in the zlib stream",
       test::PngFileWith(rgb, false, "", test::Compressed(rows + rows.substr(0, 10))), rgbColours},
  };
  // Each file must read as the same 3 x 2 picture with exactly the listed colours.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectPicture(c.file, {3, 2}, c.expected);
  }
}

}  // namespace
}  // namespace gw
