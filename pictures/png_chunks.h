#pragma once
// The chunks of a PNG file, read one after another from a ByteReader: each
// chunk's data goes by in pieces of bounded size, and its checksum is
// checked once the last piece has gone by.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "pictures/bitmap_file.h"

namespace gw {

struct PngChunk {
  std::uint32_t length;
  std::string type;  // four letters
};

// Takes a piece of a chunk's data; why it cannot.
using PngPieceTaker = std::function<std::optional<std::string>(std::span<const unsigned char> piece)>;

class PngChunkReader {
 public:
  // `position` is how many bytes of the file `read` has given already.
  PngChunkReader(const ByteReader& read, std::optional<std::uint64_t> available, std::uint64_t position);

  // The next chunk's length and type, or why it cannot be read.
  std::variant<PngChunk, std::string> Next();
  // Gives the data of the chunk Next gave to `take` until it finds a problem,
  // then checks the checksum; a wrong checksum is named before that problem.
  std::optional<std::string> Read(const PngChunk& chunk, const PngPieceTaker& take);
  // Reads past the data and checksum of the chunk Next gave, unchecked: for
  // an ancillary chunk, whose damage the common readers only warn about.
  std::optional<std::string> Skip(const PngChunk& chunk);
  // The bytes of the file after those read so far, when its length is known.
  std::optional<std::uint64_t> Left() const;

 private:
  // Read, or Skip without `take`.
  std::optional<std::string> ReadThrough(const PngChunk& chunk, const PngPieceTaker* take);

  const ByteReader& read_;
  std::optional<std::uint64_t> available_;
  std::uint64_t position_;
  std::vector<char> piece_;
};

}  // namespace gw
