#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/screen_copy.h"
#include "pictures/bitmap_file.h"
#include "pictures/bitmap_or_png.h"
#include "platform/files/safe_file.h"
#include "tools/inspect/report.h"

namespace gw::inspect {

// The marks of an annotated copy, kept row by row and painted over the
// picture's rows as the copy is written, so the picture is never copied.
class Marks {
 public:
  explicit Marks(Size picture) : size_(picture) {}

  // A later mark on the same point wins; points off the picture are dropped.
  void Dot(std::int64_t x, std::int64_t y, Colour c);
  void PaintRow(std::int32_t y, std::span<Colour> row) const;

 private:
  Size size_;
  std::map<std::int32_t, std::vector<std::pair<std::int32_t, Colour>>> rows_;
};

// Marks what a turn reads and does: every sample point of the screen checks
// (the recognised screen's in green, the rest in magenta), the board's cells
// outlined with their sample points (the point that decided a cell's code
// boxed in green), and the chosen move in red.
Marks Annotate(Size picture, const Report& report);

// The annotated copy of `copy` (a whole picture, as the tool loads it) with
// the marks, as the content of a file of `format`, for ReplaceFile. A PNG
// file is encoded here, whole, before any file is made for it: the encode of
// a large picture takes long, and no half-made file should stand meanwhile.
// A bitmap's rows are painted as they are written. The content refers to
// `copy` and `marks`. Throws std::bad_alloc when a PNG file does not fit in
// memory.
FileContent AnnotatedContent(const ScreenCopy& copy, const Marks& marks, PictureFormat format);

}  // namespace gw::inspect
