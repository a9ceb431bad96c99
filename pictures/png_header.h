#pragma once
// A PNG file's header chunk, and the layout of the image data it implies:
// the interlace passes and how many bytes each of their rows takes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "platform/geometry.h"

namespace gw {

enum class PngColourType : std::uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

// How the samples of one colour type make a pixel.
struct PngColourLayout {
  PngColourType type;
  int samples;             // per pixel
  std::array<int, 3> rgb;  // the samples read as red, green and blue
  std::uint32_t depths;    // bit n set: n bits per sample allowed
};

// The pixels one interlace pass holds: every dx-th from x0 on, in every
// dy-th row from y0 on.
struct PngPass {
  std::int32_t x0, y0, dx, dy;
};

struct PngHeader {
  Size size;
  int bitDepth;
  const PngColourLayout* colour;
  bool interlaced;

  std::span<const PngPass> Passes() const;
  // The pixels of `pass`; a pass with none has no rows in the image data.
  Size PassSize(const PngPass& pass) const;
  // The bytes a row of `pixels` takes, without its filter type byte.
  std::size_t RowBytes(std::int32_t pixels) const;
  // How far back in a row the filters find a byte's left neighbour.
  std::size_t FilterUnit() const;
  // The image data's length once inflated: every pass's rows, each with its
  // filter type byte.
  std::uint64_t InflatedLength() const;
};

inline constexpr std::size_t kPngHeaderLength = 13;

// The header from a header chunk's data, or why the picture cannot be read.
std::variant<PngHeader, std::string> ParsePngHeader(std::span<const unsigned char, kPngHeaderLength> data);

}  // namespace gw
