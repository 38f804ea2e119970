#pragma once
// The benchmarks count allocations with the counter the tests use.

#include "engine/testing/alloc_counter.h"

namespace bench {

using engine::AllocationCount;

}  // namespace bench
