// The global operators new and delete replaced by counting ones. The array
// and nothrow forms reach these by default. Single-threaded use only.
#include "benchmarks/allocation_count.h"

#include <cstdlib>
#include <new>

namespace gw::bench {
namespace {

// In front of each block, at the alignment malloc gives.
struct Header {
  std::size_t size;
  bool counted;
};
constexpr std::size_t kHeaderSpace = alignof(std::max_align_t);
static_assert(sizeof(Header) <= kHeaderSpace);

AllocationCount counts;
int uncountedDepth = 0;

}  // namespace

AllocationCount Allocations() { return counts; }

UncountedScope::UncountedScope() { ++uncountedDepth; }
UncountedScope::~UncountedScope() { --uncountedDepth; }

}  // namespace gw::bench

void* operator new(std::size_t size) {
  using namespace gw::bench;
  void* block = std::malloc(size + kHeaderSpace);
  if (!block) throw std::bad_alloc();
  Header* header = new (block) Header{size, uncountedDepth == 0};
  if (header->counted) {
    ++counts.made;
    ++counts.outstanding;
    counts.outstandingBytes += size;
  }
  return static_cast<char*>(block) + kHeaderSpace;
}

void operator delete(void* pointer) noexcept {
  using namespace gw::bench;
  if (!pointer) return;
  void* block = static_cast<char*>(pointer) - kHeaderSpace;
  const Header* header = static_cast<const Header*>(block);
  if (header->counted) {
    --counts.outstanding;
    counts.outstandingBytes -= header->size;
  }
  std::free(block);
}

void operator delete(void* pointer, std::size_t) noexcept { ::operator delete(pointer); }
