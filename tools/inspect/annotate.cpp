/*
 * Draws an inspection overlay for one screen copy. Annotate uses Canvas to draw the cell outlines
 * and sample points, the screen checks' sample points and the chosen move into Marks, a sparse map
 * from row to coloured dots. AnnotatedContent then produces the copy row by row with those dots
 * painted over it. PNG is encoded at once; a bitmap is written only when the returned content is
 * called. Later dots overwrite earlier ones, so move marks cover screen check marks, which cover
 * board marks.
 */
#include "tools/inspect/annotate.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/board_table.h"
#include "engine/cell_geometry.h"
#include "engine/screen_checks.h"
#include "pictures/png_file.h"

namespace gw::inspect {

namespace {

constexpr Colour kOther = Rgb(255, 0, 255);
constexpr Colour kRecognised = Rgb(0, 255, 0);
constexpr Colour kCellOutline = Rgb(255, 255, 0);
constexpr Colour kMoveColour = Rgb(255, 0, 0);

class Canvas {
 public:
  explicit Canvas(Marks& marks) : marks_(marks) {}

  // Coordinates are 64-bit so offsets added near the int32 limits cannot overflow; Marks::Dot
  // drops anything off the picture.
  void Dot(std::int64_t x, std::int64_t y, Colour c) { marks_.Dot(x, y, c); }
  void Cross(Point at, Colour c) {
    // A plus sign with arms two pixels long; the centre dot is drawn twice.
    for (int d = -2; d <= 2; ++d) {
      Dot(std::int64_t{at.x} + d, at.y, c);
      Dot(at.x, std::int64_t{at.y} + d, c);
    }
  }
  // Only the outline is drawn, edges included: width 3 and height 3 mark the eight pixels around
  // the centre, and 1 by 1 marks a single pixel.
  void Box(Point topLeft, int width, int height, Colour c) {
    for (std::int64_t x = topLeft.x; x < std::int64_t{topLeft.x} + width; ++x) {
      Dot(x, topLeft.y, c);
      Dot(x, std::int64_t{topLeft.y} + height - 1, c);
    }
    for (std::int64_t y = topLeft.y; y < std::int64_t{topLeft.y} + height; ++y) {
      Dot(topLeft.x, y, c);
      Dot(std::int64_t{topLeft.x} + width - 1, y, c);
    }
  }
  void Line(Point a, Point b, Colour c) {
    // One dot per step along the longer axis. From (0, 0) to (4, 2) there are 4 steps; t goes 0,
    // 0.25 ... 1, and the truncated y values are 0, 0, 1, 1, 2.
    const std::int64_t steps = std::max(std::llabs(std::int64_t{b.x} - a.x), std::llabs(std::int64_t{b.y} - a.y));
    for (std::int64_t i = 0; i <= steps; ++i) {
      // When both ends coincide, steps is 0, and t is kept at 0 so there is no division by zero
      // and a single dot is drawn.
      const double t = steps == 0 ? 0 : static_cast<double>(i) / static_cast<double>(steps);
      Dot(a.x + static_cast<std::int64_t>(t * (b.x - a.x)), a.y + static_cast<std::int64_t>(t * (b.y - a.y)), c);
    }
  }

 private:
  Marks& marks_;
};

Point Offset(Point origin, Point offset) { return {origin.x + offset.x, origin.y + offset.y}; }

void MarkScreenChecks(Canvas& canvas, const Report& r) {
  for (const ScreenCheck& check : kScreenChecks) {
    // Checks are compared by address, so only the kScreenChecks entry the decision points to is
    // drawn as recognised.
    const Colour c = &check == r.decision.check ? kRecognised : kOther;
    canvas.Cross(Offset(r.origin, check.first.offset), c);
    canvas.Cross(Offset(r.origin, check.second.offset), c);
  }
  // Only a check whose action is Click gets a box, drawn over its click target at origin plus
  // anchor.
  if (r.decision.check->action == CheckAction::Click) {
    const ClickTarget& click = r.decision.check->click;
    canvas.Box(Offset(r.origin, click.anchor), click.size.width, click.size.height, kRecognised);
  }
}

void MarkBoard(Canvas& canvas, const Report& r) {
  const int pitch = static_cast<int>(kCellPitch);
  // Cells are numbered from 1 to kBoardSize on both axes, the same indexes DecidedBy uses.
  for (int y = 1; y <= kBoardSize; ++y) {
    for (int x = 1; x <= kBoardSize; ++x) {
      const Point ref = CellReferencePoint(r.origin, {x, y});
      canvas.Box(ref, pitch, pitch, kCellOutline);
      for (const Point offset : CellSampleOffsets())
        canvas.Dot(std::int64_t{ref.x} + offset.x, std::int64_t{ref.y} + offset.y, kOther);
      canvas.Box(Offset(ref, kBlockedTest.offset), 1, 1, kOther);
      // Without a board the geometry is drawn, but not which test decided each cell.
      if (!r.board) continue;
      const std::int16_t test = r.board->DecidedBy[x][y];
      // A cell decided by a test gets a 3 x 3 box centred on that test's sample point; kNoTest
      // cells get none.
      if (test != kNoTest) {
        const Point at = Offset(ref, kCellTests[static_cast<std::size_t>(test)].test.offset);
        canvas.Box({at.x - 1, at.y - 1}, 3, 3, kRecognised);
      }
    }
  }
}

void MarkMove(Canvas& canvas, const Report& r) {
  // Nothing is drawn when there is no move or its kind is None.
  if (!r.move || r.move->kind == MoveKind::None) return;
  const int spread = kCellClickSpread;
  const Point a = Offset(CellReferencePoint(r.origin, r.move->first), {kCellClickInset, kCellClickInset});
  const Point b = Offset(CellReferencePoint(r.origin, r.move->second), {kCellClickInset, kCellClickInset});
  canvas.Box(a, spread, spread, kMoveColour);
  canvas.Box(b, spread, spread, kMoveColour);
  // The line joins the two click boxes' centres, each half the spread in from its corner.
  canvas.Line(Offset(a, {spread / 2, spread / 2}), Offset(b, {spread / 2, spread / 2}), kMoveColour);
}

}  // namespace

void Marks::Dot(std::int64_t x, std::int64_t y, Colour c) {
  // Dots off the picture, negative ones included, are dropped, so shapes may be drawn partly
  // outside it.
  if (x < 0 || y < 0 || x >= size_.width || y >= size_.height) return;
  // Dots are kept per row in the order they were drawn.
  rows_[static_cast<std::int32_t>(y)].emplace_back(static_cast<std::int32_t>(x), c);
}

void Marks::PaintRow(std::int32_t y, std::span<Colour> row) const {
  const auto marked = rows_.find(y);
  if (marked == rows_.end()) return;
  // Dots are applied in drawing order, so a later dot at the same x wins.
  for (const auto& [x, c] : marked->second) row[static_cast<std::size_t>(x)] = c;
}

Marks Annotate(Size picture, const Report& report) {
  Marks marks(picture);
  Canvas canvas(marks);
  MarkBoard(canvas, report);
  MarkScreenChecks(canvas, report);
  MarkMove(canvas, report);
  return marks;
}

FileContent AnnotatedContent(const ScreenCopy& copy, const Marks& marks, PictureFormat format) {
  const Rect& area = copy.Area();
  const Size size{static_cast<std::int32_t>(area.Width()), static_cast<std::int32_t>(area.Height())};
  // The row source refers to copy and marks, so for a bitmap both must outlive the returned
  // content; PNG uses them only within this call.
  const RowSource rows = [&copy, &marks](std::int32_t y, std::span<Colour> row) {
    for (std::size_t x = 0; x < row.size(); ++x) row[x] = copy.PixelAt({static_cast<std::int32_t>(x), y});
    marks.PaintRow(y, row);
  };
  if (format == PictureFormat::Png) {
    // The encoded bytes are shared, so copies of the returned content write the same string
    // without encoding again.
    auto encoded = std::make_shared<const std::string>(EncodePng(size, rows));
    return [encoded](const ByteWriter& write) { return write(*encoded); };
  }
  return [size, rows](const ByteWriter& write) { return WriteBitmap(size, rows, write); };
}

}  // namespace gw::inspect
