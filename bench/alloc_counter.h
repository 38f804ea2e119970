#pragma once
// The benchmarks count allocations with the counter the tests use.

#include "engine/testing/alloc_counter.h"

namespace bench {

using engine::AllocationCount;
// The counter is per thread already: the calling thread's allocations only.
inline std::uint64_t ThisThreadAllocationCount() {
  return engine::AllocationCount();
}

}  // namespace bench
