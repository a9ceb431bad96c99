#pragma once
// PNG files made piece by piece for the reader's tests and fuzz seeds: the
// pixels given as sample values, packed at their bit depth, each row put
// through one of the five row filters, interlaced or not, compressed with
// zlib; every chunk carries its checksum unless a test damages it.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gw::test {

enum PngColourType : int { kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6 };
enum PngFilter : int { kNone, kSub, kUp, kAverage, kPaeth };

struct PngPicture {
  std::uint32_t width;
  std::uint32_t height;
  PngColourType colourType;
  int bitDepth;
  std::vector<unsigned> samples;  // row by row, each pixel's samples in turn
};

inline int SamplesPerPixel(PngColourType type) {
  switch (type) {
    case kRgb:
      return 3;
    case kGreyAlpha:
      return 2;
    case kRgba:
      return 4;
    default:
      return 1;
  }
}

inline std::string Big32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16 & 0xFF), static_cast<char>(v >> 8 & 0xFF),
          static_cast<char>(v & 0xFF)};
}

inline std::uint32_t Crc(std::string_view bytes) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// A chunk: its length, type, data and checksum.
inline std::string PngChunk(std::string_view type, std::string_view data) {
  const std::string typed = std::string(type) + std::string(data);
  return Big32(static_cast<std::uint32_t>(data.size())) + typed + Big32(Crc(typed));
}

inline std::uint32_t ReadBig32(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// `file` with the chunk starting at `at` given the checksum its bytes now need.
inline std::string Resealed(std::string file, std::size_t at) {
  const std::size_t length = ReadBig32(file, at);
  file.replace(at + 8 + length, 4, Big32(Crc(std::string_view(file).substr(at + 4, 4 + length))));
  return file;
}

inline std::string Compressed(std::string_view bytes) {
  uLongf length = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(length, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(bytes.data()),
           static_cast<uLong>(bytes.size()));
  out.resize(length);
  return out;
}

// The part of the picture one interlace pass holds: every dx-th pixel from
// x0 on, in every dy-th row from y0 on.
struct PngPass {
  std::uint32_t x0, y0, dx, dy;
};
inline constexpr std::array<PngPass, 7> kAdam7{
    {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
inline constexpr std::array<PngPass, 1> kWholePicture{{{0, 0, 1, 1}}};

// One row's pixels packed at the picture's bit depth, most significant bits first.
inline std::string PackedRow(const PngPicture& p, const PngPass& pass, std::uint32_t y) {
  const int samples = SamplesPerPixel(p.colourType);
  std::string row;
  unsigned bits = 0;
  int count = 0;
  for (std::uint32_t x = pass.x0; x < p.width; x += pass.dx) {
    for (int s = 0; s < samples; ++s) {
      bits = bits << p.bitDepth | p.samples[(y * p.width + x) * static_cast<unsigned>(samples) + s];
      for (count += p.bitDepth; count >= 8; count -= 8) row.push_back(static_cast<char>(bits >> (count - 8) & 0xFF));
    }
  }
  if (count > 0) row.push_back(static_cast<char>(bits << (8 - count) & 0xFF));
  return row;
}

inline int Predicted(PngFilter filter, int left, int up, int upLeft) {
  switch (filter) {
    case kSub:
      return left;
    case kUp:
      return up;
    case kAverage:
      return (left + up) / 2;
    case kPaeth: {
      const int estimate = left + up - upLeft;
      const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up),
                toUpLeft = std::abs(estimate - upLeft);
      if (toLeft <= toUp && toLeft <= toUpLeft) return left;
      return toUp <= toUpLeft ? up : upLeft;
    }
    default:
      return 0;
  }
}

// The row as the filter type byte and each byte minus its prediction.
inline std::string FilteredRow(PngFilter filter, const std::string& row, const std::string& prior, std::size_t unit) {
  auto at = [](const std::string& bytes, std::size_t i, std::size_t back) {
    return i >= back && i - back < bytes.size() ? static_cast<unsigned char>(bytes[i - back]) : 0;
  };
  std::string out(1, static_cast<char>(filter));
  for (std::size_t i = 0; i < row.size(); ++i) {
    const int predicted = Predicted(filter, at(row, i, unit), at(prior, i, 0), at(prior, i, unit));
    out.push_back(static_cast<char>((static_cast<unsigned char>(row[i]) - predicted) & 0xFF));
  }
  return out;
}

// The image data before compression: each pass's rows, each filtered.
inline std::string Scanlines(const PngPicture& p, PngFilter filter, bool interlaced) {
  const std::size_t bitsPerPixel = static_cast<std::size_t>(SamplesPerPixel(p.colourType) * p.bitDepth);
  const std::size_t unit = bitsPerPixel < 8 ? 1 : bitsPerPixel / 8;
  std::string out;
  const std::span<const PngPass> passes = interlaced ? std::span<const PngPass>(kAdam7) : kWholePicture;
  for (const PngPass& pass : passes) {
    if (pass.x0 >= p.width) continue;  // a pass with no pixels has no rows at all
    std::string prior;
    for (std::uint32_t y = pass.y0; y < p.height; y += pass.dy) {
      const std::string row = PackedRow(p, pass, y);
      out += FilteredRow(filter, row, prior, unit);
      prior = row;
    }
  }
  return out;
}

inline std::string HeaderData(const PngPicture& p, bool interlaced) {
  return Big32(p.width) + Big32(p.height) + static_cast<char>(p.bitDepth) + static_cast<char>(p.colourType) +
         std::string(2, '\0') + static_cast<char>(interlaced ? 1 : 0);
}

inline const std::string kPngStart{"\x89PNG\r\n\x1a\n", 8};

// A whole file: the header chunk, `before` (chunks such as the palette), the
// image data in chunks of `piece` bytes, the end chunk.
inline std::string PngFileWith(const PngPicture& p, bool interlaced, const std::string& before,
                               const std::string& imageData, std::size_t piece = 1 << 16) {
  std::string file = kPngStart + PngChunk("IHDR", HeaderData(p, interlaced)) + before;
  for (std::size_t at = 0; at < imageData.size(); at += piece) file += PngChunk("IDAT", imageData.substr(at, piece));
  return file + PngChunk("IEND", "");
}

inline std::string PngFileOf(const PngPicture& p, PngFilter filter, bool interlaced, const std::string& before = "",
                             std::size_t piece = 1 << 16) {
  return PngFileWith(p, interlaced, before, Compressed(Scanlines(p, filter, interlaced)), piece);
}

}  // namespace gw::test
