#pragma once
// Counts the heap allocations the calling thread makes through the global operator new, in a
// binary that links engine/testing/alloc_counter.cpp (the benchmarks and the game tests), so
// that a test can assert and a benchmark report how many a steady frame makes: zero.

#include <cstdint>

namespace engine {

std::uint64_t AllocationCount();

// Allocations made from construction until now.
class AllocationCounter {
 public:
  AllocationCounter() : start_(AllocationCount()) {}
  std::uint64_t count() const { return AllocationCount() - start_; }

 private:
  std::uint64_t start_;
};

}  // namespace engine
