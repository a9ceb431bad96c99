#include "tools/inspect/screen_scan.h"

#include <algorithm>
#include <array>

#include "engine/colour_match.h"
#include "engine/screen_checks.h"

namespace gw::inspect {

namespace {

// A colour that a check's point looks for, with that check's tolerance.
struct ColourClass {
  Colour colour;
  std::int16_t tolerance;
};

constexpr std::size_t kMaxClasses = 16;

struct PointClasses {
  std::uint16_t first;
  std::uint16_t second;
};

// A colour matches channel by channel, so three tables of 256 entries tell
// every class a pixel belongs to: the classes its red, its green and its
// blue value each lie near.
struct ClassTables {
  std::array<ColourClass, kMaxClasses> classes{};
  std::size_t count = 0;
  std::array<PointClasses, kScreenChecks.size()> checks{};
  std::array<std::array<std::uint16_t, 256>, 3> channels{};

  constexpr std::uint16_t Bit(Colour colour, std::int16_t tolerance) {
    std::size_t i = 0;
    while (i < count && !(classes[i].colour == colour && classes[i].tolerance == tolerance)) ++i;
    if (i == count) classes[count++] = {colour, tolerance};
    return static_cast<std::uint16_t>(1u << i);
  }

  constexpr std::uint16_t Bits(const SamplePoint& point, std::int16_t tolerance) {
    const std::uint16_t reference = Bit(point.reference, tolerance);
    return point.hasAlternative ? static_cast<std::uint16_t>(reference | Bit(point.alternative, tolerance)) : reference;
  }

  constexpr std::uint16_t Of(Colour pixel) const {
    return channels[0][static_cast<std::size_t>(RedOf(pixel))] & channels[1][static_cast<std::size_t>(GreenOf(pixel))] &
           channels[2][static_cast<std::size_t>(BlueOf(pixel))];
  }
};

constexpr Colour WithChannel(Colour colour, std::size_t channel, int value) {
  std::array<int, 3> rgb = {RedOf(colour), GreenOf(colour), BlueOf(colour)};
  rgb[channel] = value;
  return Rgb(rgb[0], rgb[1], rgb[2]);
}

constexpr ClassTables kTables = [] {
  ClassTables t;
  for (std::size_t i = 0; i < kScreenChecks.size(); ++i) {
    const ScreenCheck& check = kScreenChecks[i];
    t.checks[i] = {t.Bits(check.first, check.tolerance), t.Bits(check.second, check.tolerance)};
  }
  for (std::size_t channel = 0; channel < 3; ++channel) {
    for (int value = 0; value < 256; ++value) {
      for (std::size_t i = 0; i < t.count; ++i) {
        const ColourClass c = t.classes[i];
        if (ColoursMatch(WithChannel(c.colour, channel, value), c.colour, c.tolerance)) {
          t.channels[channel][static_cast<std::size_t>(value)] |= static_cast<std::uint16_t>(1u << i);
        }
      }
    }
  }
  return t;
}();

// A point off the picture reads as -1, which some points take (as white).
// The scan counts only points on the picture: a check that a turn recognises
// there by such a point is no fit, and it hides no later check that could be
// one, since a point of each later check lies at least as far out in every
// direction in which that point can leave the picture while its check's
// other point stays on it.
constexpr bool OffPictureReadingsDecideNothing() {
  const std::uint16_t offPicture = kTables.Of(kInvalidPixel);
  for (std::size_t i = 0; i < kScreenChecks.size(); ++i) {
    const ScreenCheck& check = kScreenChecks[i];
    const Point first = check.first.offset;
    const Point second = check.second.offset;
    const std::array<std::array<Point, 2>, 2> leaving = {{{first, second}, {second, first}}};
    const std::array<bool, 2> takes = {(kTables.checks[i].first & offPicture) != 0,
                                       (kTables.checks[i].second & offPicture) != 0};
    for (std::size_t k = 0; k < 2; ++k) {
      const Point p = leaving[k][0];
      const Point q = leaving[k][1];
      for (std::size_t j = i + 1; takes[k] && j < kScreenChecks.size(); ++j) {
        const Point a = kScreenChecks[j].first.offset;
        const Point b = kScreenChecks[j].second.offset;
        if (p.x > q.x && std::max(a.x, b.x) < p.x) return false;
        if (p.x < q.x && std::min(a.x, b.x) > p.x) return false;
        if (p.y > q.y && std::max(a.y, b.y) < p.y) return false;
        if (p.y < q.y && std::min(a.y, b.y) > p.y) return false;
      }
    }
  }
  return true;
}
static_assert(OffPictureReadingsDecideNothing());

struct Reach {
  Point least;
  Point most;
};

// How far the checks' points lie from the origin.
constexpr Reach kReach = [] {
  Reach r{kScreenChecks[0].first.offset, kScreenChecks[0].first.offset};
  for (const ScreenCheck& check : kScreenChecks) {
    for (const Point p : {check.first.offset, check.second.offset}) {
      r.least = {std::min(r.least.x, p.x), std::min(r.least.y, p.y)};
      r.most = {std::max(r.most.x, p.x), std::max(r.most.y, p.y)};
    }
  }
  return r;
}();

}  // namespace

ScreenScan::ScreenScan(const ScreenCopy& copy)
    : copy_(copy),
      origins_{copy.Area().left - kReach.most.x, copy.Area().top - kReach.most.y, copy.Area().right - kReach.least.x,
               copy.Area().bottom - kReach.least.y},
      nextOriginY_(origins_.top),
      nextPictureY_(copy.Area().top),
      keptRows_(
          static_cast<std::int32_t>(std::min<std::int64_t>(copy.Area().Height(), kReach.most.y - kReach.least.y + 1))),
      classes_(static_cast<std::size_t>(keptRows_) * static_cast<std::size_t>(copy.Area().Width())),
      screens_(static_cast<std::size_t>(origins_.Width())) {}

const std::vector<std::uint8_t>& ScreenScan::NextRow() {
  const std::int32_t originY = nextOriginY_++;
  while (nextPictureY_ < copy_.Area().bottom && nextPictureY_ <= originY + kReach.most.y) {
    KeepPictureRow(nextPictureY_++);
  }
  std::ranges::fill(screens_, kNoScreen);
  for (std::size_t i = 0; i < kScreenChecks.size(); ++i) MarkCheck(i, originY);
  return screens_;
}

const std::uint16_t* ScreenScan::ClassRow(std::int32_t y) const {
  const Rect& area = copy_.Area();
  if (y < area.top || y >= area.bottom) return nullptr;
  const auto slot = static_cast<std::size_t>((y - area.top) % keptRows_);
  return classes_.data() + slot * static_cast<std::size_t>(area.Width());
}

void ScreenScan::KeepPictureRow(std::int32_t y) {
  const Rect& area = copy_.Area();
  std::uint16_t* row =
      classes_.data() + static_cast<std::size_t>((y - area.top) % keptRows_) * static_cast<std::size_t>(area.Width());
  for (std::int32_t x = area.left; x < area.right; ++x) row[x - area.left] = kTables.Of(copy_.PixelAt({x, y}));
}

ScreenScan::Span ScreenScan::OnPicture(std::int32_t dx) const {
  const std::int64_t first = std::int64_t{origins_.left} + dx - copy_.Area().left;
  const auto count = static_cast<std::int64_t>(screens_.size());
  const std::int64_t from = std::clamp<std::int64_t>(-first, 0, count);
  return {static_cast<std::size_t>(from),
          static_cast<std::size_t>(std::clamp<std::int64_t>(copy_.Area().Width() - first, from, count))};
}

void ScreenScan::MarkCheck(std::size_t check, std::int32_t originY) {
  const ScreenCheck& c = kScreenChecks[check];
  const std::uint16_t* firstRow = ClassRow(originY + c.first.offset.y);
  const std::uint16_t* secondRow = ClassRow(originY + c.second.offset.y);
  if (firstRow == nullptr || secondRow == nullptr) return;
  const Span a = OnPicture(c.first.offset.x);
  const Span b = OnPicture(c.second.offset.x);
  const std::size_t from = std::max(a.from, b.from);
  const std::size_t to = std::min(a.to, b.to);
  if (from >= to) return;
  const std::int64_t column = std::int64_t{origins_.left} + static_cast<std::int64_t>(from) - copy_.Area().left;
  const std::uint16_t* firstClasses = firstRow + (column + c.first.offset.x);
  const std::uint16_t* secondClasses = secondRow + (column + c.second.offset.x);
  const PointClasses wanted = kTables.checks[check];
  const auto screen = static_cast<std::uint8_t>(check + 1);
  std::uint8_t* screens = screens_.data() + from;
  for (std::size_t i = 0; i < to - from; ++i) {
    // Without branches, so that the compiler can take many origins at once.
    const int recognised =
        (screens[i] == kNoScreen) & ((firstClasses[i] & wanted.first) != 0) & ((secondClasses[i] & wanted.second) != 0);
    screens[i] = static_cast<std::uint8_t>(screens[i] | recognised * screen);
  }
}

}  // namespace gw::inspect
