// The screen copy reads what a window shows, pixel for pixel, packed 0x00BBGGRR.
#include <windows.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/screen_copy.h"
#include "platform/win32/win32_screen.h"
#include "tests/platform_win32/desktop_test.h"
#include "tests/platform_win32/test_window.h"

namespace gw::win32::test {
namespace {

// A copied area's pixel at a screen point.
Colour PixelOf(const std::vector<Colour>& pixels, const Rect& area, Point p) {
  return pixels[static_cast<std::size_t>((p.y - area.top) * area.Width() + p.x - area.left)];
}

class ScreenTest : public DesktopTest {
 protected:
  Win32Screen screen;

  // The colours of `area` once the copy shows `expected` at `probe`: the
  // window's paint reaches the screen a little after it was drawn.
  std::vector<Colour> CopyWhenPainted(const Rect& area, Point probe, Colour expected) {
    std::vector<Colour> pixels(static_cast<std::size_t>(area.Width() * area.Height()));
    WaitUntil([&] { return screen.CopyScreen(area, pixels) && PixelOf(pixels, area, probe) == expected; });
    return pixels;
  }
};

TEST_F(ScreenTest, ScreenSizeIsThePrimaryScreen) {
  const Size size = screen.ScreenSize();
  EXPECT_EQ(size.width, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(size.height, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_GT(size.width, 0);
  EXPECT_GT(size.height, 0);
}

TEST_F(ScreenTest, CopiesAWindowsQuartersInPlaceAndInColour) {
  TestWindow window({.outer = {200, 150, 400, 250}});
  // A copy a little larger than the window, so its edges show too.
  const Rect area{190, 140, 410, 260};
  const std::vector<Colour> pixels = CopyWhenPainted(area, {399, 249}, kQuarterColours[3]);
  struct Case {
    Point point;
    Colour colour;
  };
  const Case cases[] = {
      {{200, 150}, kQuarterColours[0]}, {{299, 199}, kQuarterColours[0]}, {{300, 150}, kQuarterColours[1]},
      {{399, 199}, kQuarterColours[1]}, {{200, 200}, kQuarterColours[2]}, {{299, 249}, kQuarterColours[2]},
      {{300, 200}, kQuarterColours[3]}, {{399, 249}, kQuarterColours[3]},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PixelOf(pixels, area, c.point), c.colour) << "at " << c.point.x << "," << c.point.y;
  }
  for (const Point outside : {Point{199, 150}, Point{200, 149}, Point{400, 249}, Point{399, 250}}) {
    for (const Colour quarter : kQuarterColours) {
      EXPECT_NE(PixelOf(pixels, area, outside), quarter) << "outside the window at " << outside.x << "," << outside.y;
    }
  }
}

TEST_F(ScreenTest, CopiesOfDifferentSizesFollowEachOther) {
  TestWindow window({.outer = {200, 150, 400, 250}});
  CopyWhenPainted({200, 150, 400, 250}, {200, 150}, kQuarterColours[0]);
  std::vector<Colour> one(1);
  ASSERT_TRUE(screen.CopyScreen({350, 220, 351, 221}, one));
  EXPECT_EQ(one[0], kQuarterColours[3]);
  std::vector<Colour> row(200);
  ASSERT_TRUE(screen.CopyScreen({200, 160, 400, 161}, row));
  EXPECT_EQ(row.front(), kQuarterColours[0]);
  EXPECT_EQ(row.back(), kQuarterColours[1]);
}

TEST_F(ScreenTest, RefusesAnOutputOfTheWrongSize) {
  std::vector<Colour> pixels(99, 7);
  EXPECT_FALSE(screen.CopyScreen({0, 0, 10, 10}, pixels));
  EXPECT_EQ(pixels, std::vector<Colour>(99, 7));
}

TEST_F(ScreenTest, TheTurnsCopyReadsTheScreenAndInvalidBeyondIt) {
  // A game area hanging over the bottom-right corner of the screen.
  const Size size = screen.ScreenSize();
  TestWindow window({.outer = {size.width - 100, size.height - 80, size.width, size.height}});
  const Point origin{size.width - 100, size.height - 80};
  ScreenCopy copy;
  ASSERT_TRUE(WaitUntil([&] {
    copy.Capture(screen, origin);
    return copy.SampleAt(origin, 99, 79) == kQuarterColours[3];
  }));
  EXPECT_EQ(copy.SampleAt(origin, 0, 0), kQuarterColours[0]);
  EXPECT_EQ(copy.SampleAt(origin, 99, 0), kQuarterColours[1]);
  EXPECT_EQ(copy.SampleAt(origin, 0, 79), kQuarterColours[2]);
  EXPECT_EQ(copy.SampleAt(origin, 100, 0), kInvalidPixel);
  EXPECT_EQ(copy.SampleAt(origin, 0, 80), kInvalidPixel);
  EXPECT_EQ(copy.SampleAt(origin, 500, 300), kInvalidPixel);
}

// The screen copy as the system refuses it, on a locked or secure desktop.
class RefusedScreen final : public Win32Screen {
 protected:
  bool CopyIntoBitmap(const Rect&) override { return false; }
};

// The process's committed private memory, which a bitmap's pixels take.
std::uint64_t CommittedBytes() {
  std::uint64_t total = 0;
  MEMORY_BASIC_INFORMATION region;
  for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
       at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
  }
  return total;
}

TEST(RefusedScreenCopy, ALargeBitmapIsReleasedAndTheOutputLeftAsItWas) {
  const Rect screen4k{0, 0, 3840, 2160};  // its bitmap: 33 MB
  constexpr std::uint64_t kSlack = 4 << 20;
  std::vector<Colour> pixels(static_cast<std::size_t>(screen4k.Width() * screen4k.Height()), 7);
  RefusedScreen refused;
  const std::uint64_t before = CommittedBytes();
  EXPECT_FALSE(refused.CopyScreen(screen4k, pixels));
  EXPECT_LT(CommittedBytes(), before + kSlack);
  EXPECT_EQ(pixels.front(), 7);
  EXPECT_EQ(pixels.back(), 7);
}

}  // namespace
}  // namespace gw::win32::test
