#pragma once
// The benchmarks count allocations two ways:
//   ours                the calling thread's C++ allocations, with the counter the tests use
//                       (the main thread's: what the game's own frame costs; goal 0);
//   the whole process   every heap allocation of every thread, malloc included, the GL
//                       driver's and SDL's too (bench/process_allocations.cpp).

#include <cstdint>

#include "engine/testing/alloc_counter.h"

namespace bench {

using engine::AllocationCount;
// The counter is per thread already: the calling thread's allocations only.
inline std::uint64_t ThisThreadAllocationCount() {
  return engine::AllocationCount();
}

// Every heap allocation the process has made so far, on any thread.
std::uint64_t ProcessAllocationCount();

}  // namespace bench
