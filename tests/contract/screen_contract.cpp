// Screen copies read what the windows show, pixel for pixel, packed
// 0x00BBGGRR, and refuse what they cannot hold.
#include <cstddef>
#include <ostream>
#include <vector>

#include "engine/screen_copy.h"
#include "tests/contract/contract_test.h"

namespace gw::contract {
namespace {

std::vector<Colour> PixelsFor(const Rect& area, Colour fill = 0) {
  return std::vector<Colour>(static_cast<std::size_t>(area.Width() * area.Height()), fill);
}

// A copied area's pixel at a screen point.
Colour PixelOf(const std::vector<Colour>& pixels, const Rect& area, Point p) {
  return pixels[static_cast<std::size_t>((p.y - area.top) * area.Width() + p.x - area.left)];
}

constexpr Rect kWindow{200, 150, 400, 250};

// Pixels of a copy a little larger than the window, so that its edges show
// too: the quarter each shows, or none of them (-1) outside the window.
struct PixelCase {
  const char* name;
  Point point;
  int quarter;
};
void PrintTo(const PixelCase& c, std::ostream* out) { *out << c.name; }

const PixelCase kPixelCases[] = {
    {"TopLeftCorner", {200, 150}, 0},      {"TopLeftQuarterEnd", {299, 199}, 0},
    {"TopRightStart", {300, 150}, 1},      {"TopRightCorner", {399, 150}, 1},
    {"TopRightQuarterEnd", {399, 199}, 1}, {"BottomLeftQuarterEnd", {299, 249}, 2},
    {"BottomLeftCorner", {200, 249}, 2},   {"BottomLeftStart", {200, 200}, 2},
    {"BottomRightStart", {300, 200}, 3},   {"BottomRightCorner", {399, 249}, 3},
    {"LeftOfTheWindow", {199, 150}, -1},   {"AboveTheWindow", {200, 149}, -1},
    {"RightOfTheWindow", {400, 249}, -1},  {"BelowTheWindow", {399, 250}, -1},
};

class CopyContract : public DesktopContractTable<PixelCase> {
 protected:
  // The colours of `area` once the copy shows the window's bottom-right
  // quarter: a window's paint reaches the screen a little after it was drawn.
  // Waits until every quarter is painted: the display may draw them in any order.
  std::vector<Colour> CopyWhenPainted(const Rect& area) {
    std::vector<Colour> pixels = PixelsFor(area);
    const Point corners[] = {{200, 150}, {399, 150}, {200, 249}, {399, 249}};
    world->Eventually([&] {
      if (!world->Screen().CopyScreen(area, pixels)) return false;
      for (std::size_t quarter = 0; quarter < 4; ++quarter) {
        if (PixelOf(pixels, area, corners[quarter]) != world->Quarters()[quarter]) return false;
      }
      return true;
    });
    return pixels;
  }
};

TEST_P(CopyContract, ReadsEachPixelInPlaceAndInColour) {
  const PixelCase& c = GetParam();
  world->Open({.outer = kWindow});
  const Rect area{190, 140, 410, 260};
  const std::vector<Colour> pixels = CopyWhenPainted(area);
  const Colour seen = PixelOf(pixels, area, c.point);
  if (c.quarter >= 0) {
    EXPECT_EQ(seen, world->Quarters()[static_cast<std::size_t>(c.quarter)]);
    return;
  }
  for (const Colour quarter : world->Quarters()) EXPECT_NE(seen, quarter);
}

INSTANTIATE_TEST_SUITE_P(Pixels, CopyContract, testing::ValuesIn(kPixelCases), kCaseName);

TEST_F(DesktopContract, CopiesOfDifferentSizesFollowEachOther) {
  world->Open({.outer = kWindow});
  std::vector<Colour> whole = PixelsFor(kWindow);
  ASSERT_TRUE(world->Eventually(
      [&] { return world->Screen().CopyScreen(kWindow, whole) && whole.back() == world->Quarters()[3]; }));
  std::vector<Colour> one(1);
  ASSERT_TRUE(world->Screen().CopyScreen({350, 220, 351, 221}, one));
  EXPECT_EQ(one[0], world->Quarters()[3]);
  std::vector<Colour> row(200);
  ASSERT_TRUE(world->Screen().CopyScreen({200, 160, 400, 161}, row));
  EXPECT_EQ(row.front(), world->Quarters()[0]);
  EXPECT_EQ(row.back(), world->Quarters()[1]);
}

// An output that does not hold the area exactly, or an empty area, is
// refused and the output left as it was.
struct RefusedCase {
  const char* name;
  Rect area;
  std::size_t outputSize;
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

const RefusedCase kRefusedCases[] = {
    {"OutputTooSmall", {0, 0, 10, 10}, 99},
    {"OutputTooLarge", {0, 0, 10, 10}, 101},
    {"EmptyArea", {10, 10, 10, 20}, 0},
    {"EmptyAreaWithAnOutput", {10, 10, 10, 20}, 10},
};

using RefusedCopyContract = DesktopContractTable<RefusedCase>;

TEST_P(RefusedCopyContract, LeavesTheOutputAsItWas) {
  const RefusedCase& c = GetParam();
  std::vector<Colour> pixels(c.outputSize, 7);
  EXPECT_FALSE(world->Screen().CopyScreen(c.area, pixels));
  EXPECT_EQ(pixels, std::vector<Colour>(c.outputSize, 7));
}

INSTANTIATE_TEST_SUITE_P(Outputs, RefusedCopyContract, testing::ValuesIn(kRefusedCases), kCaseName);

// The monitors: the primary first, at (0, 0) and of the screen's size; none
// empty, none overlapping another; a DPI, where known, that a display has.
TEST_F(DesktopContract, TheMonitorsThePrimaryFirst) {
  const std::vector<Monitor> monitors = world->Screen().Monitors();
  ASSERT_FALSE(monitors.empty());
  const Size size = world->Screen().ScreenSize();
  EXPECT_EQ(monitors.front().area, (Rect{0, 0, size.width, size.height}));
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const Monitor& m = monitors[i];
    EXPECT_FALSE(m.area.Empty()) << "monitor " << i;
    if (m.dpi) {
      EXPECT_TRUE(*m.dpi >= 48 && *m.dpi <= 960) << "monitor " << i << " at " << *m.dpi << " DPI";
    }
    for (std::size_t j = i + 1; j < monitors.size(); ++j) {
      const Rect& o = monitors[j].area;
      const bool apart =
          o.left >= m.area.right || o.right <= m.area.left || o.top >= m.area.bottom || o.bottom <= m.area.top;
      EXPECT_TRUE(apart) << "monitors " << i << " and " << j << " overlap";
    }
  }
}

// A window in the screen's bottom-right corner: its last pixel is the
// screen's last, and the turn's copy of a game area hanging over the corner
// reads it, and nothing beyond the screen.
TEST_F(DesktopContract, TheScreensLastPixelAndTheTurnsCopyBeyondIt) {
  const Size size = world->Screen().ScreenSize();
  ASSERT_GT(size.width, 100);
  ASSERT_GT(size.height, 80);
  const Point origin{size.width - 100, size.height - 80};
  world->Open({.outer = {origin.x, origin.y, size.width, size.height}});
  ScreenCopy copy;
  ASSERT_TRUE(world->Eventually([&] {
    copy.Capture(world->Screen(), origin);
    return copy.SampleAt(origin, 99, 79) == world->Quarters()[3];
  }));
  std::vector<Colour> last(1);
  ASSERT_TRUE(world->Screen().CopyScreen({size.width - 1, size.height - 1, size.width, size.height}, last));
  EXPECT_EQ(last[0], world->Quarters()[3]);
  EXPECT_EQ(copy.SampleAt(origin, 0, 0), world->Quarters()[0]);
  EXPECT_EQ(copy.SampleAt(origin, 99, 0), world->Quarters()[1]);
  EXPECT_EQ(copy.SampleAt(origin, 0, 79), world->Quarters()[2]);
  EXPECT_EQ(copy.SampleAt(origin, 100, 0), kInvalidPixel);
  EXPECT_EQ(copy.SampleAt(origin, 0, 80), kInvalidPixel);
  EXPECT_EQ(copy.SampleAt(origin, 500, 300), kInvalidPixel);
}

}  // namespace
}  // namespace gw::contract
