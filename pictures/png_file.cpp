#include "pictures/png_file.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "pictures/png_chunks.h"
#include "pictures/png_header.h"
#include "pictures/png_image_data.h"
#include "pictures/stb_image_codecs.h"

namespace gw {

namespace {

// The chunks the reader knows: the others are skipped when ancillary (their
// first letter in lower case, as transparency's tRNS, which a picture of
// colours only has no use for), their checksums unchecked, and refused when
// critical.
const std::string kHeaderType = "IHDR";
const std::string kPaletteType = "PLTE";
const std::string kImageDataType = "IDAT";
const std::string kEndType = "IEND";

const PngPieceTaker kSkip = [](std::span<const unsigned char>) { return std::optional<std::string>(); };

// Deflate's densest code, a match of 258 bytes in two bits, inflates a byte
// of the stream to at most 1032 bytes.
constexpr std::uint64_t kMostInflatedPerByte = 1032;

PngPieceTaker AppendTo(std::string& bytes) {
  return [&bytes](std::span<const unsigned char> piece) {
    bytes.append(reinterpret_cast<const char*>(piece.data()), piece.size());
    return std::optional<std::string>();
  };
}

std::variant<PngHeader, std::string> ReadHeader(PngChunkReader& chunks) {
  auto next = chunks.Next();
  if (const auto* problem = std::get_if<std::string>(&next)) return *problem;
  const PngChunk& chunk = std::get<PngChunk>(next);
  if (chunk.type != kHeaderType) return "damaged PNG file (no header chunk)";
  if (chunk.length != kPngHeaderLength) return "damaged PNG file (header chunk of a wrong length)";
  std::string data;
  if (auto problem = chunks.Read(chunk, AppendTo(data))) return *problem;
  return ParsePngHeader(std::span<const unsigned char, kPngHeaderLength>(
      reinterpret_cast<const unsigned char*>(data.data()), kPngHeaderLength));
}

// A palette holds 1 to 256 colours. Those past what the picture's indices
// can reach are of no use, and the common readers drop them.
std::variant<std::vector<Colour>, std::string> ReadPalette(PngChunkReader& chunks, const PngChunk& chunk,
                                                           const PngHeader& header) {
  constexpr std::uint32_t kEntry = 3;
  constexpr std::uint32_t kMostEntries = 256;
  const std::uint32_t entries = chunk.length / kEntry;
  if (chunk.length % kEntry != 0 || entries == 0 || entries > kMostEntries) {
    return "damaged PNG file (palette of a wrong length)";
  }
  std::string data;
  if (auto problem = chunks.Read(chunk, AppendTo(data))) return *problem;
  const std::size_t reached = std::min<std::size_t>(data.size(), kEntry << header.bitDepth);
  std::vector<Colour> palette;
  for (std::size_t i = 0; i < reached; i += kEntry) {
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(data[i + at]); };
    palette.push_back(Rgb(byte(0), byte(1), byte(2)));
  }
  return palette;
}

// The chunks after the header, up to and with the end chunk.
class ChunksAfterHeader {
 public:
  ChunksAfterHeader(PngChunkReader& chunks, const PngHeader& header) : chunks_(chunks), header_(header) {}

  std::variant<Bitmap, std::string> Read() {
    for (;;) {
      auto next = chunks_.Next();
      if (const auto* problem = std::get_if<std::string>(&next)) return *problem;
      const PngChunk& chunk = std::get<PngChunk>(next);
      if (chunk.type == kEndType) return End(chunk);
      if (auto problem = chunk.type == kImageDataType ? ImageData(chunk) : Other(chunk)) return *problem;
    }
  }

 private:
  std::variant<Bitmap, std::string> End(const PngChunk& chunk) {
    if (chunk.length != 0) return "damaged PNG file (end chunk not empty)";
    if (auto problem = chunks_.Read(chunk, kSkip)) return *problem;
    if (!image_) return "damaged PNG file (no image data)";
    return image_->Finish();
  }

  std::optional<std::string> ImageData(const PngChunk& chunk) {
    if (imageDataPassed_) return "damaged PNG file (image data chunks apart)";
    if (!image_) {
      if (header_.colour->type == PngColourType::Palette && palette_.empty()) {
        return "damaged PNG file (no palette before the image data)";
      }
      // The rest of the file could not inflate to the picture's rows: refused
      // before its pixels are made.
      const std::optional<std::uint64_t> left = chunks_.Left();
      if (left && (header_.InflatedLength() + kMostInflatedPerByte - 1) / kMostInflatedPerByte > *left) {
        return "PNG file is too short for a picture of " + std::to_string(header_.size.width) + " x " +
               std::to_string(header_.size.height) + " pixels";
      }
      image_.emplace(header_, palette_);
    }
    return chunks_.Read(chunk, [this](std::span<const unsigned char> piece) { return image_->Take(piece); });
  }

  std::optional<std::string> Other(const PngChunk& chunk) {
    imageDataPassed_ = image_.has_value();
    if (chunk.type == kHeaderType) return "damaged PNG file (more than one header chunk)";
    if (chunk.type == kPaletteType) return Palette(chunk);
    const bool critical = chunk.type[0] >= 'A' && chunk.type[0] <= 'Z';
    if (critical) return "unsupported PNG file (unknown critical chunk " + chunk.type + ")";
    return chunks_.Skip(chunk);
  }

  std::optional<std::string> Palette(const PngChunk& chunk) {
    // A palette suggested for a picture of full colour is of no use here.
    if (header_.colour->type != PngColourType::Palette) return chunks_.Read(chunk, kSkip);
    if (!palette_.empty()) return "damaged PNG file (more than one palette)";
    auto palette = ReadPalette(chunks_, chunk, header_);
    if (auto* problem = std::get_if<std::string>(&palette)) return *problem;
    palette_ = std::move(std::get<std::vector<Colour>>(palette));
    return std::nullopt;
  }

  PngChunkReader& chunks_;
  const PngHeader& header_;
  std::vector<Colour> palette_;
  std::optional<PngImageData> image_;
  bool imageDataPassed_ = false;  // a chunk of another type came after image data
};

}  // namespace

std::variant<Bitmap, std::string> ReadPngAfterSignature(const ByteReader& read,
                                                        std::optional<std::uint64_t> available) {
  PngChunkReader chunks(read, available, kPngSignature.size());
  auto header = ReadHeader(chunks);
  if (const auto* problem = std::get_if<std::string>(&header)) return *problem;
  return ChunksAfterHeader(chunks, std::get<PngHeader>(header)).Read();
}

std::string EncodePng(Size size, const RowSource& rows) {
  const auto width = static_cast<std::size_t>(size.width);
  std::vector<unsigned char> rgb(width * 3 * static_cast<std::size_t>(size.height));
  std::vector<Colour> row(width);
  for (std::int32_t y = 0; y < size.height; ++y) {
    rows(y, row);
    unsigned char* out = rgb.data() + static_cast<std::size_t>(y) * width * 3;
    for (std::size_t x = 0; x < width; ++x) {
      out[3 * x] = static_cast<unsigned char>(RedOf(row[x]));
      out[3 * x + 1] = static_cast<unsigned char>(GreenOf(row[x]));
      out[3 * x + 2] = static_cast<unsigned char>(BlueOf(row[x]));
    }
  }
  std::string file;
  const auto append = [](void* context, void* data, int length) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(length));
  };
  if (!stbi_write_png_to_func(append, &file, size.width, size.height, 3, rgb.data(), size.width * 3)) {
    throw std::bad_alloc();
  }
  return file;
}

std::string EncodePng(const Bitmap& bitmap) { return EncodePng(bitmap.size, RowsOf(bitmap)); }

}  // namespace gw
