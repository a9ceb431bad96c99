#pragma once
// The image data of a PNG file, inflated as its chunks come in, a row at a
// time, into the picture the header describes and nothing more. As the
// common readers do, one row's worth of data beyond the picture's last row
// is ignored, and so are bytes after the end of the stream; more data
// than that is damage, and so is a stream that ends before the last row or
// without its checksum.
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "pictures/bitmap_file.h"
#include "pictures/png_header.h"

struct z_stream_s;

namespace gw {

class PngImageData {
 public:
  // Makes room for the whole picture; throws std::bad_alloc when it does not fit.
  PngImageData(const PngHeader& header, std::vector<Colour> palette);
  ~PngImageData();
  PngImageData(const PngImageData&) = delete;
  PngImageData& operator=(const PngImageData&) = delete;

  // Inflates the next bytes of the image data; why they cannot be read.
  std::optional<std::string> Take(std::span<const unsigned char> bytes);
  // The picture once the image data has ended, or why it cannot be read.
  std::variant<Bitmap, std::string> Finish();

 private:
  std::optional<std::string> Inflate();
  std::optional<std::string> PutRow();
  void StartPass(std::size_t pass);
  bool AllRowsRead() const;

  PngHeader header_;
  std::vector<Colour> palette_;
  Bitmap picture_;
  std::unique_ptr<z_stream_s> stream_;
  std::vector<unsigned char> row_;    // the row being inflated, its filter type byte first
  std::vector<unsigned char> prior_;  // the row before it in its pass, unfiltered
  std::size_t pass_ = 0;
  Size passSize_{};
  std::int32_t passRow_ = 0;
  std::size_t rowLength_ = 0;
  std::size_t filled_ = 0;
  std::size_t spare_ = 0;  // the bytes beyond the last row still ignored
  bool ended_ = false;
};

}  // namespace gw
