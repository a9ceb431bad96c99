// gemwright-inspect when memory runs out: a picture larger than the memory
// left is refused with a message and status 2, never an abort. Allocations
// above a limit fail here, as they would on a machine short of memory; the
// sanitizers' own allocator aborts instead of failing, so this executable
// replaces the global allocation functions for itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <new>
#include <sstream>

#include "platform/bitmap_file.h"
#include "tests/inspect/temp_folder.h"
#include "tools/inspect/inspect_command.h"

namespace {

std::size_t gAllocationLimit = static_cast<std::size_t>(-1);

void* Allocate(std::size_t size) {
  if (size > gAllocationLimit) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

// GCC takes these for the library's own functions and sees free() given what
// operator new returned, which is what they are for.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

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
  gAllocationLimit = std::size_t{64} << 20;
  const int status = RunInspect({path, "--origin", "0,0"}, out, err);
  gAllocationLimit = static_cast<std::size_t>(-1);
  EXPECT_EQ(status, kUsageError);
  EXPECT_EQ(err.str(), "gemwright-inspect: not enough memory for the picture in " + path + "\n");
  EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace gw::inspect
