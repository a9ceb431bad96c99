/*
 * Reads PNG chunks one at a time from a ByteReader and counts the bytes of the file that have gone
 * by. Next reads a chunk's length and type, and refuses the chunk if its end would pass the size
 * cap or the known file length. Read or Skip must then consume that same chunk's data and checksum
 * before Next is called again. The data passes through one reused buffer of at most 64 KiB, and
 * only Read computes the CRC over type and data and compares it with the stored one.
 */
#include "pictures/png_chunks.h"

#include <zlib.h>

#include <algorithm>

namespace gw {

namespace {

constexpr std::size_t kChunkHeader = 8;  // length and type
constexpr std::size_t kChunkCrc = 4;
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;
// Room for the largest picture read stored without compression at 16 bits
// and four channels (1 GB) and for its other chunks; anything longer is not
// a picture file but a stream that would keep the reader busy.
constexpr std::uint64_t kMaxPngFile = std::uint64_t{1} << 31;
// The most of a chunk held at once.
constexpr std::size_t kPieceSize = std::size_t{1} << 16;

std::uint32_t BigEndian32(const char* b) {
  auto byte = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[i])); };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::uint32_t Crc(std::uint32_t crc, const char* bytes, std::size_t length) {
  return static_cast<std::uint32_t>(crc32(crc, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(length)));
}

}  // namespace

PngChunkReader::PngChunkReader(const ByteReader& read, std::optional<std::uint64_t> available, std::uint64_t position)
    : read_(read), available_(available), position_(position) {}

std::variant<PngChunk, std::string> PngChunkReader::Next() {
  char head[kChunkHeader];
  if (!read_(head)) return "PNG file is truncated";
  const std::uint32_t length = BigEndian32(head);
  if (length > kMaxChunkLength) return "damaged PNG file (chunk length out of range)";
  const std::string type(head + 4, 4);
  if (!std::all_of(type.begin(), type.end(), IsLetter)) return "damaged PNG file (chunk of no valid type)";
  // Summed in 64 bits so a large length cannot wrap. For example, position 33 and length 100 give
  // an end of 33 + 8 + 100 + 4 = 145.
  const std::uint64_t end = position_ + kChunkHeader + length + kChunkCrc;
  if (end > kMaxPngFile) return "PNG file is too large";
  if (available_ && end > *available_) return "PNG file is truncated";
  // Only the header is counted here; ReadThrough adds the data and checksum, so Left stays exact
  // between the two calls.
  position_ += kChunkHeader;
  return PngChunk{length, type};
}

std::optional<std::string> PngChunkReader::Read(const PngChunk& chunk, const PngPieceTaker& take) {
  return ReadThrough(chunk, &take);
}

std::optional<std::string> PngChunkReader::Skip(const PngChunk& chunk) { return ReadThrough(chunk, nullptr); }

std::optional<std::uint64_t> PngChunkReader::Left() const {
  if (!available_) return std::nullopt;
  // The min keeps the result at zero, not wrapped, if the position has passed the known length.
  return *available_ - std::min(*available_, position_);
}

std::optional<std::string> PngChunkReader::ReadThrough(const PngChunk& chunk, const PngPieceTaker* take) {
  // A zero-length chunk gets an empty buffer and skips the loop, going straight to its checksum.
  piece_.resize(std::min<std::size_t>(chunk.length, kPieceSize));
  // The checksum covers the type as well as the data, but not the length.
  std::uint32_t crc = Crc(0, chunk.type.data(), chunk.type.size());
  std::optional<std::string> problem;
  for (std::size_t left = chunk.length; left > 0;) {
    const std::size_t size = std::min(left, piece_.size());
    if (!read_(std::span(piece_.data(), size))) return "PNG file is truncated";
    if (take) {
      crc = Crc(crc, piece_.data(), size);
      // After the taker names a problem it gets no more pieces, but the data is still read to its
      // end so a checksum failure can be reported first.
      if (!problem) problem = (*take)({reinterpret_cast<const unsigned char*>(piece_.data()), size});
    }
    left -= size;
  }
  char stored[kChunkCrc];
  if (!read_(stored)) return "PNG file is truncated";
  position_ += chunk.length + kChunkCrc;
  if (take && BigEndian32(stored) != crc) return "damaged PNG file (" + chunk.type + " chunk fails its checksum)";
  return problem;
}

}  // namespace gw
