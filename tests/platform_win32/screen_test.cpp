// The screen's size, a refused copy's memory, and the transfer that primes a
// reader before its first copy. What a copy reads is in
// the contract tests (tests/contract), which the fake answers too.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/win32_screen.h"
#include "tests/platform_win32/desktop_test.h"

namespace gw::win32::test {
namespace {

class ScreenTest : public DesktopTest {
 protected:
  Win32Screen screen;
};

TEST_F(ScreenTest, ScreenSizeIsThePrimaryScreen) {
  const Size size = screen.ScreenSize();
  EXPECT_EQ(size.width, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(size.height, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_GT(size.width, 0);
  EXPECT_GT(size.height, 0);
}

// A turn's copy of the game area is one transfer, so all its readings come
// from one frame even while the game animates; only an area far larger, a
// whole screen for a Picture, goes in bands that bound the memory of each.
TEST(ScreenCopyBands, OneTransferForATurnBandsOnlyForAWholeScreen) {
  struct Case {
    Size size;
    std::int32_t rows;
  };
  const Case cases[] = {
      {{848, 600}, 600},     // the game area
      {{848, 1}, 1},         // a sliver of it on the screen
      {{1024, 1024}, 1024},  // the largest area copied at once
      {{1025, 1024}, 127},   // one column more: bands of about half a megabyte
      {{1280, 1024}, 102},   // a whole screen
      {{3840, 2160}, 34},    // a whole 4K screen
      {{200000, 10}, 1},     // a band is never less than a row
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BandRows(c.size), c.rows) << c.size.width << " x " << c.size.height;
  }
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

// A screen reader that records the areas it transfers.
class RecordingScreen final : public Win32Screen {
 public:
  std::vector<Rect> transfers;

 protected:
  bool CopyIntoBitmap(const Rect& area) override {
    transfers.push_back(area);
    return Win32Screen::CopyIntoBitmap(area);
  }
};

// Before its first copy a reader makes one transfer of the largest area it
// copies at once, from the screen's corner, so that under Wine the host's C
// library keeps the blocks of a turn's size; its bitmap goes at once, and
// later copies transfer only what they copy.
TEST_F(ScreenTest, OneLargerTransferBeforeTheFirstCopyOnly) {
  const Size size = screen.ScreenSize();
  const std::int32_t width = std::min(size.width, 1024);
  const Rect prime{0, 0, width, std::min(size.height, 1024 * 1024 / width)};
  const Rect area{10, 20, 858, 620};  // the game area's size
  std::vector<Colour> pixels(static_cast<std::size_t>(area.Width() * area.Height()));
  RecordingScreen recording;
  const std::uint64_t before = CommittedBytes();
  ASSERT_TRUE(recording.CopyScreen(area, pixels));
  ASSERT_TRUE(recording.CopyScreen(area, pixels));
  EXPECT_EQ(recording.transfers, (std::vector<Rect>{prime, area, area}));
  // The game area's bitmap (2 MB) stays for the next copy; the larger one went.
  EXPECT_LT(CommittedBytes(), before + (3 << 20));
}

}  // namespace
}  // namespace gw::win32::test
