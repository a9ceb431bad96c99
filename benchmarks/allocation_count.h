#pragma once
// Every allocation made through the global operator new, counted by the
// replacement operators of allocation_count.cpp, except those made inside an
// UncountedScope (and freed again, wherever that happens).
#include <cstddef>

namespace gw::bench {

struct AllocationCount {
  std::size_t made = 0;         // counted allocations since the program started
  std::size_t outstanding = 0;  // of them not yet freed
  std::size_t outstandingBytes = 0;
};

AllocationCount Allocations();

class UncountedScope {
 public:
  UncountedScope();
  ~UncountedScope();
  UncountedScope(const UncountedScope&) = delete;
  UncountedScope& operator=(const UncountedScope&) = delete;
};

}  // namespace gw::bench
