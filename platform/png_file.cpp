/*
 * Reads a PNG that follows an already consumed signature, one chunk at a time from a ByteReader,
 * and rebuilds the whole file in memory starting with kPngSignature. The header chunk must come
 * first, and its size fields are checked before stb_image sees any bytes. Reading goes on up to
 * IEND, and then stb_image decodes the file to an RGB Bitmap. Encoding runs the other way: rows
 * from a RowSource are packed into three-byte RGB and stb_image_write appends the PNG to a string.
 */
#include "platform/png_file.h"

#include <memory>
#include <new>
#include <vector>

#include "platform/stb_image_codecs.h"

namespace gw {

namespace {

// Every chunk is framed by this header and a trailing CRC; its length counts only the data between
// them.
constexpr std::size_t kChunkHeader = 8;  // length and type
constexpr std::size_t kChunkCrc = 4;
// Any larger length field is refused before the 64-bit sum below uses it.
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;
// Room for the largest picture read, stored without compression at 16 bits
// and four channels, and still within the decoder's int lengths.
constexpr std::uint64_t kMaxPngFile = std::uint64_t{1} << 30;

// The caller must make sure that four bytes exist from `at`; for example, the bytes 00 00 00 0D
// give 13.
std::uint32_t BigEndian32(std::string_view b, std::size_t at) {
  // Each char is widened through unsigned char, so a byte of 0x80 or more cannot sign-extend into
  // the high bits.
  auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// A deleter that lets the decoded pixels be freed by stbi_image_free on every return path.
struct StbiFree {
  void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

// Reads one chunk onto the end of `file` and gives its type; why it cannot.
std::optional<std::string> ReadChunk(const ByteReader& read, std::string& file, std::optional<std::uint64_t> available,
                                     std::string& type) {
  // The chunk is appended after the bytes already read, so `at` is its offset in the rebuilt file.
  const std::size_t at = file.size();
  file.resize(at + kChunkHeader);
  if (!read(std::span<char>(file.data() + at, kChunkHeader))) return "PNG file is truncated";
  const std::uint32_t length = BigEndian32(file, at);
  if (length > kMaxChunkLength) return "damaged PNG file (chunk length out of range)";
  // The sum is in 64 bits so that a huge length cannot wrap; for example, at=33 and length=13 give
  // end=58.
  const std::uint64_t end = std::uint64_t{at} + kChunkHeader + length + kChunkCrc;
  if (end > kMaxPngFile) return "PNG file is too large";
  // When the source's size is known, a length that goes past it is refused before the resize
  // allocates for it.
  if (available && end > *available) return "PNG file is truncated";
  file.resize(static_cast<std::size_t>(end));
  if (!read(std::span<char>(file.data() + at + kChunkHeader, length + kChunkCrc))) return "PNG file is truncated";
  // The type is the four bytes after the length field; the CRC is read here but not checked.
  type = file.substr(at + 4, 4);
  return std::nullopt;
}

// The header chunk's size fields, checked before the decoder sees the file,
// then the rest of the header as the decoder understands it.
std::optional<std::string> HeaderProblem(std::string_view file) {
  constexpr std::size_t kHeaderLength = 13;
  constexpr std::size_t kWidthAt = 16;
  constexpr std::size_t kHeightAt = 20;
  // The length field sits just after the signature, and the width and height offsets count the
  // signature's 8 bytes plus the chunk's 4-byte length and 4-byte type.
  if (BigEndian32(file, kPngSignature.size()) != kHeaderLength)
    return "damaged PNG file (header chunk of a wrong length)";
  // These are signed 64-bit values, and the product is formed only once both sides are within
  // kMaxBitmapSide.
  const std::int64_t width = BigEndian32(file, kWidthAt);
  const std::int64_t height = BigEndian32(file, kHeightAt);
  if (width == 0 || height == 0) return "PNG picture has no pixels";
  if (width > kMaxBitmapSide || height > kMaxBitmapSide || width * height > kMaxBitmapPixels) {
    return "PNG picture is too large";
  }
  int w = 0;
  int h = 0;
  int channels = 0;
  // This lets stb_image reject header values it cannot decode; the int size holds because
  // kMaxPngFile caps the file.
  if (!stbi_info_from_memory(reinterpret_cast<const unsigned char*>(file.data()), static_cast<int>(file.size()), &w, &h,
                             &channels)) {
    return "unsupported or damaged PNG header";
  }
  return std::nullopt;
}

std::variant<Bitmap, std::string> Decode(std::string_view file) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // Three channels are always asked for, so stb_image converts grey or alpha images to plain RGB.
  const std::unique_ptr<unsigned char, StbiFree> rgb(
      stbi_load_from_memory(reinterpret_cast<const unsigned char*>(file.data()), static_cast<int>(file.size()), &width,
                            &height, &channels, 3));
  if (!rgb) {
    const std::string reason = stbi_failure_reason();
    // A failed allocation is raised as an exception rather than reported as a damaged file.
    if (reason == "outofmem") throw std::bad_alloc();
    return "damaged or unsupported PNG file (" + reason + ")";
  }
  Bitmap bitmap{{width, height}, {}};
  const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  bitmap.pixels.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Each pixel takes three bytes; pixel 5 starts at byte 15.
    const unsigned char* p = rgb.get() + 3 * i;
    bitmap.pixels.push_back(Rgb(p[0], p[1], p[2]));
  }
  return bitmap;
}

}  // namespace

std::variant<Bitmap, std::string> ReadPngAfterSignature(const ByteReader& read,
                                                        std::optional<std::uint64_t> available) {
  // The signature is put back at the front so that header offsets and stb_image both see a
  // complete PNG.
  std::string file(kPngSignature);
  std::string type;
  if (auto problem = ReadChunk(read, file, available, type)) return *problem;
  if (type != "IHDR") return "damaged PNG file (no header chunk)";
  if (auto problem = HeaderProblem(file)) return *problem;
  // Every chunk counts against kMaxPngFile, and no bytes after IEND are read.
  while (type != "IEND") {
    if (auto problem = ReadChunk(read, file, available, type)) return *problem;
  }
  return Decode(file);
}

std::string EncodePng(Size size, const RowSource& rows) {
  const auto width = static_cast<std::size_t>(size.width);
  // One tightly packed RGB buffer, with a stride of width*3 bytes.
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
  // The lambda captures nothing, so it converts to the plain function pointer that stb_image_write
  // needs; the string reaches it as `context`.
  const auto append = [](void* context, void* data, int length) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(length));
  };
  // A write failure is reported as running out of memory.
  if (!stbi_write_png_to_func(append, &file, size.width, size.height, 3, rgb.data(), size.width * 3)) {
    throw std::bad_alloc();
  }
  return file;
}

std::string EncodePng(const Bitmap& bitmap) { return EncodePng(bitmap.size, RowsOf(bitmap)); }

}  // namespace gw
