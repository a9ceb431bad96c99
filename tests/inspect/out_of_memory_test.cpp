// gemwright-inspect when memory runs out: a picture larger than the memory
// left is refused with a message and status 2, never an abort, and the
// search for the game needs less than the picture itself. Allocations past a
// limit on the bytes held fail here, as they would on a machine short of
// memory; the sanitizers' own allocator aborts instead of failing, so this
// executable replaces the global allocation functions for itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "pictures/bitmap_file.h"
#include "tests/inspect/game_canvas.h"
#include "tests/inspect/temp_folder.h"
#include "tests/pictures/png_fixture.h"
#include "tools/inspect/inspect_command.h"

namespace {

constexpr std::size_t kUnlimited = static_cast<std::size_t>(-1);
std::size_t gLimit = kUnlimited;  // bytes that may be held at once
std::size_t gHeld = 0;
// Runs when an allocation is refused, with the limit lifted meanwhile.
std::function<void()> gOnRefusal;
bool gRefusing = false;

// Each block starts with its size, at the alignment malloc gives.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
  if (!gRefusing && size > gLimit - std::min(gLimit, gHeld)) {
    if (gOnRefusal) {
      gRefusing = true;
      gOnRefusal();
      gRefusing = false;
    }
    return nullptr;
  }
  void* block = std::malloc(size + kHeader);
  if (block == nullptr) return nullptr;
  *static_cast<std::size_t*>(block) = size;
  gHeld += size;
  return static_cast<char*>(block) + kHeader;
}

void Free(void* p) {
  if (p == nullptr) return;
  void* block = static_cast<char*>(p) - kHeader;
  gHeld -= *static_cast<std::size_t*>(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p); }

namespace gw::inspect {
namespace {

TEST(InspectMemory, APictureBeyondTheMemoryLeftIsRefused) {
  test::TempFolder dir;
  // 8192 x 4096 pixels: 128 MB once read; the file's pixels are a hole, cheap to make.
  std::string header = EncodeBitmap({{1, 1}, {0}}).substr(0, 54);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) header[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put32(18, 8192);
  put32(22, 4096);
  const std::string path = dir.Write("large.bmp", header);
  std::filesystem::resize_file(dir.Path("large.bmp"), 54 + std::uintmax_t{8192} * 3 * 4096);

  std::ostringstream out, err;
  gLimit = gHeld + (std::size_t{64} << 20);
  const int status = RunInspect({path, "--origin", "0,0"}, out, err);
  gLimit = kUnlimited;
  EXPECT_EQ(status, kUsageError);
  EXPECT_EQ(err.str(), "gemwright-inspect: not enough memory for the picture in " + path + "\n");
  EXPECT_TRUE(out.str().empty());
}

// A small PNG file whose header claims a large picture: what its image data
// could inflate to shows that it cannot hold the rows, so it is refused
// before the pixels are made, whatever memory is left.
TEST(InspectMemory, APngFileTooShortForItsPictureIsRefusedBeforeItsPixelsAreMade) {
  test::TempFolder dir;
  const struct {
    gw::test::PngPicture picture;  // only its header is written; its image data is one empty row
    const char* reason;
  } cases[] = {
      {{16384, 8192, gw::test::kRgb, 8, {}}, "PNG file is too short for a picture of 16384 x 8192 pixels"},
      {{8192, 4096, gw::test::kGrey, 1, {}}, "PNG file is too short for a picture of 8192 x 4096 pixels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const std::string file = gw::test::PngFileWith(c.picture, false, "", gw::test::Compressed(std::string(1, '\0')));
    const std::string path = dir.Write("short.png", file);
    std::ostringstream out, err;
    gLimit = gHeld + (std::size_t{64} << 20);
    const int status = RunInspect({path, "--origin", "0,0"}, out, err);
    gLimit = kUnlimited;
    EXPECT_EQ(status, kUsageError);
    EXPECT_EQ(err.str(), "gemwright-inspect: " + path + ": " + c.reason + "\n");
  }
}

// With the bytes held at once kept to twice the picture's pixels, a plain
// picture of any colour a check looks for is searched to its end.
TEST(InspectMemory, TheSearchNeedsLessThanThePicture) {
  test::TempFolder dir;
  constexpr Size kSize{1000, 700};
  const std::size_t pixelBytes = std::size_t{kSize.width} * kSize.height * sizeof(Colour);
  for (const Colour colour : test::CheckColours()) {
    SCOPED_TRACE(colour);
    const std::string path = dir.Write("plain.bmp", EncodeBitmap(test::Plain(kSize, colour)));
    std::ostringstream out, err;
    gLimit = gHeld + 2 * pixelBytes;
    const int status = RunInspect({path}, out, err);
    gLimit = kUnlimited;
    EXPECT_EQ(status, kUsageError);
    EXPECT_EQ(err.str(), "gemwright-inspect: game not found in the picture\n");
  }
}

// Short of memory for the search itself: a message, not an abort.
TEST(InspectMemory, ASearchBeyondTheMemoryLeftIsRefused) {
  test::TempFolder dir;
  constexpr Size kSize{1000, 700};
  const std::size_t pixelBytes = std::size_t{kSize.width} * kSize.height * sizeof(Colour);
  const std::string path = dir.Write("plain.bmp", EncodeBitmap(test::Canvas(kSize)));
  std::ostringstream out, err;
  gLimit = gHeld + pixelBytes + pixelBytes / 8;
  const int status = RunInspect({path}, out, err);
  gLimit = kUnlimited;
  EXPECT_EQ(status, kUsageError);
  EXPECT_EQ(err.str(), "gemwright-inspect: not enough memory to search the picture in " + path + "\n");
  EXPECT_TRUE(out.str().empty());
}

// A PNG annotated copy is encoded whole before any file is made for it: when
// the encode runs out of memory (as when it is interrupted), nothing stands
// in the output's folder, and nothing is left there.
TEST(InspectMemory, APngCopyIsEncodedBeforeAnyFileIsMade) {
  test::TempFolder dir;
  constexpr Size kSize{1000, 700};
  const std::size_t pixelBytes = std::size_t{kSize.width} * kSize.height * sizeof(Colour);
  const std::string path = dir.Write("shot.bmp", EncodeBitmap(test::Canvas(kSize)));
  const std::filesystem::path out = dir.Path("out");
  std::filesystem::create_directory(out);
  const std::string annotated = dir.Utf8(out / "annotated.png");
  int refusals = 0;
  std::vector<std::string> standing;
  gOnRefusal = [&] {
    ++refusals;
    for (const auto& entry : std::filesystem::directory_iterator(out)) standing.push_back(dir.Utf8(entry.path()));
  };

  std::ostringstream report, err;
  gLimit = gHeld + pixelBytes + pixelBytes / 2;
  const int status = RunInspect({path, "--origin", "0,0", "--annotate", annotated}, report, err);
  gLimit = kUnlimited;
  gOnRefusal = nullptr;
  EXPECT_EQ(status, kUsageError);
  EXPECT_EQ(err.str(), "gemwright-inspect: not enough memory for the annotated copy " + annotated + "\n");
  EXPECT_GT(refusals, 0);
  EXPECT_EQ(standing, std::vector<std::string>{}) << "a file stood while the copy was encoded";
  EXPECT_TRUE(std::filesystem::is_empty(out));
}

}  // namespace
}  // namespace gw::inspect
