#pragma once
// Counts heap allocations made through the global operator new in the benchmark binary,
// so a benchmark can report how many a steady frame makes (the answer should be zero).

#include <cstdint>

namespace bench {

std::uint64_t AllocationCount();
// Those of the calling thread only: what a frame costs when other threads work beside it.
std::uint64_t ThisThreadAllocationCount();

}  // namespace bench
