#include "pictures/png_image_data.h"

#include <zlib.h>

#include <algorithm>
#include <new>
#include <utility>

#include "pictures/png_rows.h"

namespace gw {

namespace {

std::string Damaged(const std::string& reason) { return "damaged or unsupported PNG file (" + reason + ")"; }

}  // namespace

PngImageData::PngImageData(const PngHeader& header, std::vector<Colour> palette)
    : header_(header), palette_(std::move(palette)), picture_{header.size, {}}, stream_(std::make_unique<z_stream>()) {
  picture_.pixels.assign(static_cast<std::size_t>(header.size.width) * static_cast<std::size_t>(header.size.height), 0);
  const std::size_t longest = 1 + header.RowBytes(header.size.width);
  row_.resize(longest);
  prior_.resize(longest);
  spare_ = longest;
  if (inflateInit(stream_.get()) != Z_OK) throw std::bad_alloc();
  StartPass(0);
}

PngImageData::~PngImageData() { inflateEnd(stream_.get()); }

// The next pass with pixels; passes of a small interlaced picture may have none.
void PngImageData::StartPass(std::size_t pass) {
  const auto passes = header_.Passes();
  for (pass_ = pass; pass_ < passes.size(); ++pass_) {
    passSize_ = header_.PassSize(passes[pass_]);
    if (passSize_.width > 0 && passSize_.height > 0) break;
  }
  passRow_ = 0;
  filled_ = 0;
  rowLength_ = 1 + header_.RowBytes(passSize_.width);
  std::fill(prior_.begin(), prior_.end(), 0);
}

bool PngImageData::AllRowsRead() const { return pass_ == header_.Passes().size(); }

std::optional<std::string> PngImageData::Take(std::span<const unsigned char> bytes) {
  if (bytes.empty() || ended_) return std::nullopt;
  stream_->next_in = bytes.data();
  stream_->avail_in = static_cast<uInt>(bytes.size());
  return Inflate();
}

// Inflates what it has been given into the rows; once they are all read, into
// the spare row's room and then a byte at a time, so that a stream that goes
// on is caught at its first byte too many. What follows the stream's end is
// left uninflated.
std::optional<std::string> PngImageData::Inflate() {
  while (!ended_) {
    unsigned char beyond = 0;
    const bool rowsLeft = !AllRowsRead();
    unsigned char* const out = rowsLeft ? row_.data() + filled_ : spare_ > 0 ? row_.data() : &beyond;
    const std::size_t room = rowsLeft ? rowLength_ - filled_ : std::max<std::size_t>(spare_, 1);
    stream_->next_out = out;
    stream_->avail_out = static_cast<uInt>(room);
    const int status = inflate(stream_.get(), Z_NO_FLUSH);
    if (status == Z_MEM_ERROR) throw std::bad_alloc();
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
      return Damaged(stream_->msg != nullptr ? std::string("image data: ") + stream_->msg
                                             : "image data cannot be inflated");
    }
    const std::size_t produced = room - stream_->avail_out;
    if (rowsLeft) {
      filled_ += produced;
      if (filled_ == rowLength_) {
        if (auto problem = PutRow()) return problem;
      }
    } else {
      if (out == &beyond && produced > 0) return Damaged("more image data than the picture holds");
      spare_ -= produced;
    }
    ended_ = status == Z_STREAM_END;
    if (status == Z_BUF_ERROR) break;  // it needs more input
  }
  return std::nullopt;
}

std::optional<std::string> PngImageData::PutRow() {
  const std::span<unsigned char> bytes(row_.data() + 1, rowLength_ - 1);
  if (!UnfilterPngRow(row_[0], bytes, std::span(prior_).subspan(1, bytes.size()), header_.FilterUnit())) {
    return Damaged("unknown row filter");
  }
  const PngPass& pass = header_.Passes()[pass_];
  const auto width = static_cast<std::size_t>(header_.size.width);
  const auto y = static_cast<std::size_t>(pass.y0 + passRow_ * pass.dy);
  if (!PutPngRow(header_, palette_, bytes, pass, std::span(picture_.pixels).subspan(y * width, width))) {
    return Damaged("palette index beyond the palette");
  }
  std::swap(row_, prior_);
  filled_ = 0;
  if (++passRow_ == passSize_.height) StartPass(pass_ + 1);
  return std::nullopt;
}

std::variant<Bitmap, std::string> PngImageData::Finish() {
  // The stream may still hold its last bits and its checksum.
  stream_->next_in = nullptr;
  stream_->avail_in = 0;
  if (auto problem = Inflate()) return *problem;
  if (!AllRowsRead()) return Damaged("not enough pixels");
  if (!ended_) return Damaged("image data cut short");
  return std::move(picture_);
}

}  // namespace gw
