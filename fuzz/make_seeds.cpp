// Writes the seed corpus of the fuzz targets: make-fuzz-seeds CORPUS_DIR.
// The seeds are committed; run this again after a change of an input layout.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "board_painter.h"
#include "engine/move_search.h"
#include "engine/screen_checks.h"
#include "pictures/bitmap_file.h"
#include "pictures/png_file.h"
#include "random_boards.h"
#include "settings/settings_text.h"
#include "tests/pictures/png_fixture.h"

namespace gw::fuzz {
namespace {

namespace fs = std::filesystem;

// Little-endian fields, as the targets read them.
class Bytes {
 public:
  // Only the low byte of v is kept. U16 and U32 build on this, low byte first, so U32(0x11223344)
  // appends 44 33 22 11.
  Bytes& U8(unsigned v) {
    text.push_back(static_cast<char>(v & 0xFF));
    return *this;
  }
  Bytes& U16(unsigned v) { return U8(v).U8(v >> 8); }
  Bytes& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
  Bytes& Append(const std::string& more) {
    text += more;
    return *this;
  }
  std::string text;
};

// The folder is created first, so a fresh corpus directory needs no setup. A seed with the same
// name is overwritten.
void Write(const fs::path& folder, const std::string& name, const std::string& bytes) {
  fs::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary) << bytes;
}

// --- settings_file: a byte of switches, then the file.

std::string SettingsFile(std::size_t length, int speed, int frequency, int duration) {
  // Byte i is (7i + 3) mod 256, giving 3, 10, 17 and so on, so only the three settings fields
  // carry chosen values.
  std::string file(length, '\0');
  for (std::size_t i = 0; i < length; ++i) file[i] = static_cast<char>((i * 7 + 3) % 256);
  const SettingPositions& at = kSettingPositions;
  // Positions are one-based. A field whose position lies past the end of a shortened file is
  // skipped rather than written out of bounds.
  for (auto [position, value] : {std::pair{at.speed, speed}, {at.frequency, frequency}, {at.duration, duration}}) {
    if (static_cast<std::size_t>(position) <= length)
      file[static_cast<std::size_t>(position - 1)] = static_cast<char>(value);
  }
  return file;
}

void SettingsSeeds(const fs::path& folder) {
  const std::string valid = SettingsFile(kSettingsTextLength, 60, 27, 10);
  // The leading byte is the settings target's switch byte. The missing seed sets it to 1 with no
  // file, and the unreadable seed sets it to 4 while still carrying the valid bytes.
  Write(folder, "valid", Bytes().U8(0).Append(valid).text);
  Write(folder, "out_of_range", Bytes().U8(0).Append(SettingsFile(kSettingsTextLength, 150, 101, 100)).text);
  Write(folder, "one_byte_short", Bytes().U8(0).Append(SettingsFile(kSettingsTextLength - 1, 60, 27, 10)).text);
  Write(folder, "missing", Bytes().U8(1).text);
  Write(folder, "unreadable", Bytes().U8(4).Append(valid).text);
}

// --- inspect: the origin, a byte of switches (1: annotate, 2: as PNG,
// 4: search for the game), then a bitmap or PNG file.

Bitmap Pattern(Size size) {
  // Pixel i gets red 40i, green 90i and blue 7i, each mod 256, so neighbours differ. For example,
  // i = 3 gives (120, 14, 21).
  Bitmap picture{size, {}};
  for (int i = 0; i < size.width * size.height; ++i)
    picture.pixels.push_back(Rgb(i * 40 % 256, i * 90 % 256, i * 7 % 256));
  return picture;
}

// These are the bits of the inspect fuzzers' switch byte, in the same order the targets read them.
constexpr unsigned kAnnotate = 1;
constexpr unsigned kAsPng = 2;
constexpr unsigned kSearch = 4;

// The origin is written as two 32-bit words, so a negative coordinate travels as its
// two's-complement bits. By default a seed asks for the annotated copy and the search, with the
// copy as a bitmap.
std::string WithOrigin(const std::string& file, Point origin, unsigned switches = kAnnotate | kSearch) {
  return Bytes()
      .U32(static_cast<std::uint32_t>(origin.x))
      .U32(static_cast<std::uint32_t>(origin.y))
      .U8(switches)
      .Append(file)
      .text;
}

// A screen check's two points in their colours, on a picture whose top-left
// pixel lies at `corner` of the game area.
Bitmap ScreenCheckBitmap(const ScreenCheck& check, Point corner, Size size) {
  Bitmap picture{size, std::vector<Colour>(static_cast<std::size_t>(size.width * size.height), Rgb(10, 10, 10))};
  for (const SamplePoint& point : {check.first, check.second}) {
    // An offset counts from the game area's corner, so subtracting `corner` gives the pixel in the
    // picture. The caller's size must contain both points.
    const int x = point.offset.x - corner.x;
    const int y = point.offset.y - corner.y;
    picture.pixels[static_cast<std::size_t>(y * size.width + x)] = point.reference;
  }
  return picture;
}

std::string ScreenCheckPicture(const ScreenCheck& check, Point corner, Size size, bool png = false) {
  const Bitmap picture = ScreenCheckBitmap(check, corner, size);
  // Negating the corner puts that corner of the game area on the picture's top-left pixel. For
  // example, corner (395, 120) gives origin (-395, -120).
  const Point origin{-corner.x, -corner.y};
  // A PNG seed also sets kAsPng, so the annotated copy is written as PNG as well.
  return png ? WithOrigin(EncodePng(picture), origin, kAnnotate | kAsPng | kSearch)
             : WithOrigin(EncodeBitmap(picture), origin);
}

// 32 bits per pixel, top-down, with the standard channel masks.
std::string TopDown32(Size size) {
  Bytes b;
  // The pixel data takes four bytes per pixel. For 3×2 that is 24 bytes, so the file size is 66 +
  // 24 = 90.
  const std::uint32_t data = static_cast<std::uint32_t>(size.width * size.height * 4);
  // The 14-byte file header, the 40-byte info header and 12 bytes of masks put the pixels at
  // offset 66.
  b.U8('B').U8('M').U32(66 + data).U32(0).U32(66);
  // A negative height marks the rows as stored top-down.
  b.U32(40).U32(static_cast<std::uint32_t>(size.width)).U32(static_cast<std::uint32_t>(-size.height));
  // The fields are one plane, 32 bits, compression 3 (bit fields), the data size, 2835 pixels per
  // metre each way, and no palette entries.
  b.U16(1).U16(32).U32(3).U32(data).U32(2835).U32(2835).U32(0).U32(0);
  b.U32(0x00FF0000).U32(0x0000FF00).U32(0x000000FF);
  // Each pixel is blue, green, red and a zero byte, laid out to match the masks above. U8 wraps
  // the products to a byte.
  for (int i = 0; i < size.width * size.height; ++i) b.U8(i * 30).U8(i * 60).U8(i * 90).U8(0);
  return b.text;
}

void BitmapSeeds(const fs::path& folder) {
  const std::string small = EncodeBitmap(Pattern({5, 3}));  // rows padded to 16 bytes
  Write(folder, "small_24bit.bmp", WithOrigin(small, {0, 0}));
  // Dropping the last five bytes leaves pixel data that ends early, which the reader must refuse
  // with a reason.
  Write(folder, "truncated.bmp", WithOrigin(small.substr(0, small.size() - 5), {0, 0}));
  // Switches 0 turns off both the annotated copy and the search, and a negative origin exercises
  // the placement of the game area.
  Write(folder, "top_down_32bit.bmp", WithOrigin(TopDown32({3, 2}), {-2, -1}, 0));
  // The origin sits at both ends of the 32-bit range, to probe the tool's arithmetic on the game
  // area's position.
  Write(folder, "near_int32_limits.bmp", WithOrigin(small, {-2147483647 - 1, 2147483647}));
  // Each size is chosen so that the indexed check's two points, counted from the corner, fall
  // inside the picture.
  Write(folder, "back_button.bmp", ScreenCheckPicture(kScreenChecks[7], {0, 0}, {24, 30}));
  Write(folder, "continue_game.bmp", ScreenCheckPicture(kScreenChecks[0], {395, 120}, {8, 60}));
  const std::string smallPng = EncodePng(Pattern({5, 3}));
  Write(folder, "small.png", WithOrigin(smallPng, {0, 0}, kAnnotate | kAsPng));
  Write(folder, "truncated.png", WithOrigin(smallPng.substr(0, smallPng.size() - 5), {0, 0}));
  Write(folder, "back_button.png", ScreenCheckPicture(kScreenChecks[7], {0, 0}, {24, 30}, true));
  Write(folder, "pause_gate.png", ScreenCheckPicture(kScreenChecks[13], {0, 0}, {60, 560}, true));
}

// PNG files for the reader's every path: each colour type and bit depth,
// interlaced or not, through each row filter, in image data chunks of 16
// bytes; files it reads as the common readers do, though not as written;
// then files damaged in each way it names.
std::string PngSeed(const test::PngPicture& picture, test::PngFilter filter, bool interlaced) {
  // A palette picture gets one entry for each of the 2^depth indices, and a tRNS chunk gives the
  // first two entries alpha 0 and 0x80.
  std::string before;
  if (picture.colourType == test::kPalette) {
    std::string entries;
    for (int i = 0; i < 1 << picture.bitDepth; ++i)
      entries += {static_cast<char>(i * 40), static_cast<char>(255 - i), static_cast<char>(i * 7)};
    before = test::PngChunk("PLTE", entries) + test::PngChunk("tRNS", std::string("\0\x80", 2));
  }
  return test::PngFileOf(picture, filter, interlaced, before, 16);
}

test::PngPicture PngPattern(test::PngColourType type, int depth) {
  test::PngPicture picture{9, 6, type, depth, {}};
  const int count = 9 * 6 * test::SamplesPerPixel(type);
  // Samples cycle through each depth's range as (37i + i/5) mod 2^depth. For example, i = 5 at
  // depth 4 gives 186 mod 16 = 10.
  for (int i = 0; i < count; ++i) picture.samples.push_back(static_cast<unsigned>(i * 37 + i / 5) % (1u << depth));
  return picture;
}

void PngSeeds(const fs::path& folder) {
  struct Kind {
    const char* name;
    test::PngColourType type;
    int depth;
    test::PngFilter filter;
    bool interlaced;
  };
  // Across the rows, each of the five filters appears, and both interlaced and plain layouts
  // appear.
  const Kind kinds[] = {
      {"grey1", test::kGrey, 1, test::kSub, false},
      {"grey2_interlaced", test::kGrey, 2, test::kUp, true},
      {"grey4", test::kGrey, 4, test::kAverage, false},
      {"grey16", test::kGrey, 16, test::kPaeth, false},
      {"rgb8_interlaced", test::kRgb, 8, test::kAverage, true},
      {"rgb16", test::kRgb, 16, test::kUp, false},
      {"palette1", test::kPalette, 1, test::kNone, false},
      {"palette2", test::kPalette, 2, test::kPaeth, false},
      {"palette4_interlaced", test::kPalette, 4, test::kSub, true},
      {"palette8", test::kPalette, 8, test::kUp, false},
      {"grey_alpha8", test::kGreyAlpha, 8, test::kSub, false},
      {"grey_alpha16_interlaced", test::kGreyAlpha, 16, test::kPaeth, true},
      {"rgba8", test::kRgba, 8, test::kPaeth, false},
      {"rgba16_interlaced", test::kRgba, 16, test::kAverage, true},
  };
  for (const Kind& k : kinds) {
    const std::string file = PngSeed(PngPattern(k.type, k.depth), k.filter, k.interlaced);
    // These valid files ask for the annotated copy as PNG, without the search.
    Write(folder, std::string("png_") + k.name + ".png", WithOrigin(file, {0, 0}, kAnnotate | kAsPng));
  }
  const test::PngPicture rgb = PngPattern(test::kRgb, 8);
  // A single RGB picture's Paeth-filtered rows, compressed once, feed every accepted and damaged
  // file below. Each of those files differs in one way.
  const std::string rows = test::Scanlines(rgb, test::kPaeth, false);
  const std::string data = test::Compressed(rows);
  std::string badChecksum = test::PngFileWith(rgb, false, "", data);
  // The file ends with the image data chunk's 4-byte checksum followed by the 12-byte IEND chunk,
  // so size - 13 is the checksum's last byte.
  badChecksum[badChecksum.size() - 13] ^= 1;  // the image data chunk's checksum
  std::string badAdler = data;
  // Flipping the last byte spoils the zlib stream's Adler-32 trailer.
  badAdler.back() ^= 1;
  std::string badText = test::PngChunk("tEXt", std::string("Title\0shot", 10));
  // The text chunk's checksum is spoiled, but tEXt is an ancillary chunk, which is why this file
  // is listed as accepted.
  badText.back() ^= 1;
  const std::string header = test::kPngStart + test::PngChunk("IHDR", test::HeaderData(rgb, false));
  const std::string end = test::PngChunk("IEND", "");
  // These five palette entries are more than the four indices that a 2-bit picture can use.
  const std::string longPalette = test::PngChunk("PLTE", std::string(3 * 5, '\x40'));
  const std::pair<const char*, std::string> accepted[] = {
      {"ancillary_bad_checksum", test::PngFileWith(rgb, false, badText, data)},
      {"palette_longer_than_indices", test::PngFileOf(PngPattern(test::kPalette, 2), test::kNone, false, longPalette)},
      {"bytes_after_stream", test::PngFileWith(rgb, false, "", data + "more")},
      {"image_data_after_stream", header + test::PngChunk("IDAT", data) + test::PngChunk("IDAT", "more") + end},
      {"one_row_too_many",
       test::PngFileWith(rgb, false, "", test::Compressed(rows + rows.substr(0, rows.size() / rgb.height)))},
  };
  for (const auto& [name, file] : accepted) {
    Write(folder, std::string("png_accepted_") + name + ".png", WithOrigin(file, {0, 0}, kAnnotate | kAsPng));
  }
  // The header claims a picture its image data could never fill.
  const test::PngPicture claimed{1000, 1000, test::kRgb, 8, {}};
  // The switch byte of these files only matters if a reader accepts one. The search bit is set so
  // that the search would then run.
  const std::pair<const char*, std::string> damaged[] = {
      {"too_short_for_its_picture", test::PngFileWith(claimed, false, "", data)},
      {"bad_chunk_checksum", badChecksum},
      {"bad_stream_checksum", test::PngFileWith(rgb, false, "", badAdler)},
      {"more_image_data", test::PngFileWith(rgb, false, "", test::Compressed(rows + std::string(64, '\0')))},
      {"less_image_data", test::PngFileWith(rgb, false, "", test::Compressed(rows.substr(0, rows.size() / 2)))},
      {"stream_cut_short", test::PngFileWith(rgb, false, "", data.substr(0, data.size() - 4))},
      {"index_beyond_palette", test::PngFileOf(PngPattern(test::kPalette, 2), test::kNone, false,
                                               test::PngChunk("PLTE", std::string(6, '\x40')))},
  };
  for (const auto& [name, file] : damaged) {
    Write(folder, std::string("png_") + name + ".png", WithOrigin(file, {0, 0}, kSearch));
  }
}

// --- play_turn: see the input layout in play_turn_fuzzer.cpp.

struct TurnSeed {
  const char* name;
  Size screen;
  std::uint8_t whereX;
  std::uint32_t x;
  std::uint8_t whereY;
  std::uint32_t y;
  int speed;
  // The stop time is written in 16 bits, so it must stay below 65536. The seeds use 12999, 4000
  // and 300.
  int stopAfterMs;
  std::uint8_t switches;
};

// The offset keeps negative coordinates in an unsigned field. For example, OnScreen(-400) gives
// 1100.
constexpr std::uint32_t OnScreen(int coordinate) { return static_cast<std::uint32_t>(coordinate + 1500); }

// The pixels that differ from the neutral background of a painted game area.
std::string PaintedPixels(const std::vector<Colour>& area) {
  // Each record is 16-bit x and y followed by red, green and blue bytes, seven bytes in all. Only
  // pixels that differ from test::kNeutral are written.
  Bytes records;
  int count = 0;
  for (int y = 0; y < kGameArea.height; ++y) {
    for (int x = 0; x < kGameArea.width; ++x) {
      const Colour c = area[static_cast<std::size_t>(y * kGameArea.width + x)];
      if (c == test::kNeutral) continue;
      records.U16(static_cast<unsigned>(x)).U16(static_cast<unsigned>(y)).U8(RedOf(c)).U8(GreenOf(c)).U8(BlueOf(c));
      ++count;
    }
  }
  // The record count goes first, in 16 bits, so an area may differ in at most 65535 pixels.
  return Bytes().U16(static_cast<unsigned>(count)).Append(records.text).text;
}

std::string TurnInput(const TurnSeed& s, const std::string& painted) {
  Bytes b;
  // Fields follow TurnSeed's order: screen size, the two placements, speed, stop time and
  // switches.
  b.U16(static_cast<unsigned>(s.screen.width)).U16(static_cast<unsigned>(s.screen.height));
  b.U8(s.whereX).U32(s.x).U8(s.whereY).U32(s.y);
  b.U8(static_cast<unsigned>(s.speed)).U16(static_cast<unsigned>(s.stopAfterMs)).U8(s.switches);
  // Eight fixed 32-bit draws follow, so every seed replays the same random choices.
  for (std::uint32_t draw :
       {0x80000000u, 0x20000000u, 0xF0000000u, 0x00000100u, 0x55555555u, 0xAAAAAAAAu, 0xFFFFFF00u, 0x40000000u}) {
    b.U32(draw);
  }
  b.Append(painted);
  // After the painted pixels, the input ends with the neutral colour's red, green and blue bytes.
  return b.U8(RedOf(test::kNeutral)).U8(GreenOf(test::kNeutral)).U8(BlueOf(test::kNeutral)).text;
}

void PlayTurnSeeds(const fs::path& folder) {
  // A fixed generator seed makes the committed board the same on every run.
  std::mt19937 random(9);
  const test::BoardMix mix{"seed", 0.02, 6, 0.15, 0.03, 0.05, true};
  test::BoardPainter board;
  const BoardReading reading = test::RandomBoard(mix, random);
  board.PaintBoard(reading);
  board.PaintPauseButton();
  // The board's move status is printed for whoever regenerates the seeds, so they can see what the
  // board offers.
  std::cout << "board seeds: " << ChooseMove(reading).status << "\n";
  const std::string boardPixels = PaintedPixels(board.GameArea());

  test::BoardPainter dialogue;
  // Only the first screen check's two points are painted, so PaintedPixels writes at most two
  // records for this area.
  dialogue.PaintPixel(kScreenChecks[0].first.offset, kScreenChecks[0].first.reference);
  dialogue.PaintPixel(kScreenChecks[0].second.offset, kScreenChecks[0].second.reference);
  const std::string dialoguePixels = PaintedPixels(dialogue.GameArea());

  // Each row gives the name, screen size, whereX and x, whereY and y, speed, stop time in
  // milliseconds, and switches.
  const TurnSeed boards[] = {
      {"board_on_screen", {1200, 800}, 0, OnScreen(300), 0, OnScreen(150), 100, 12999, 0},
      {"board_two_turns_second_copy_fails", {1200, 800}, 0, OnScreen(301), 0, OnScreen(151), 60, 12999, 2 | 4},
      {"board_on_monitor_left", {1200, 800}, 0, OnScreen(-400), 0, OnScreen(100), 100, 12999, 2},
      {"board_across_bottom_edge", {1200, 660}, 0, OnScreen(100), 0, OnScreen(100), 100, 12999, 0},
      {"board_near_int32_limits", {1200, 800}, 2, 900, 1, 0, 100, 12999, 0},
      {"board_stopped_between_clicks", {1024, 768}, 0, OnScreen(100), 0, OnScreen(100), 0, 4000, 0},
      {"board_on_small_screen", {700, 500}, 0, OnScreen(0), 0, OnScreen(0), 100, 12999, 0},
  };
  for (const TurnSeed& seed : boards) Write(folder, seed.name, TurnInput(seed, boardPixels));
  const TurnSeed dialogues[] = {
      {"dialogue_on_screen", {1200, 800}, 0, OnScreen(200), 0, OnScreen(100), 80, 12999, 2},
      {"dialogue_stopped_before_click", {1200, 800}, 0, OnScreen(200), 0, OnScreen(100), 0, 300, 0},
      {"dialogue_while_stopped", {800, 600}, 0, OnScreen(0), 0, OnScreen(0), 100, 12999, 1},
  };
  for (const TurnSeed& seed : dialogues) Write(folder, seed.name, TurnInput(seed, dialoguePixels));
}

}  // namespace
}  // namespace gw::fuzz

// Wrong usage returns 2. Write creates each target's subfolder, and the bitmap and PNG seeds share
// the inspect folder.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make-fuzz-seeds CORPUS_DIR\n";
    return 2;
  }
  const std::filesystem::path corpus = argv[1];
  gw::fuzz::SettingsSeeds(corpus / "settings_file");
  gw::fuzz::BitmapSeeds(corpus / "inspect");
  gw::fuzz::PngSeeds(corpus / "inspect");
  gw::fuzz::PlayTurnSeeds(corpus / "play_turn");
  return 0;
}
