// The benchmark program's own malloc: every heap allocation of the process, on every thread and
// through every door (C's malloc family, C++'s new, which comes here, and whatever the GL
// driver, SDL or the C library allocate), is counted and handed to the C library's allocator.
// The dynamic linker binds the program's definitions before the C library's, so libraries loaded
// later (the GL driver) allocate through these too. Benchmarks only: the game never counts.

#include <errno.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "bench/alloc_counter.h"

// The C library's allocator under its own names (exported by glibc for this purpose).
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void __libc_free(void* pointer) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* pointer, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
void* __libc_valloc(std::size_t size) noexcept;
void* __libc_pvalloc(std::size_t size) noexcept;
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

namespace {

// No thread_local here: a thread's first allocation can come before its TLS is set up.
std::atomic<std::uint64_t> g_allocations{0};

void Count() {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

namespace bench {

std::uint64_t ProcessAllocationCount() {
  return g_allocations.load(std::memory_order_relaxed);
}

}  // namespace bench

extern "C" {

void* malloc(std::size_t size) noexcept {
  Count();
  return __libc_malloc(size);
}

void free(void* pointer) noexcept {
  __libc_free(pointer);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
  Count();
  return __libc_calloc(count, size);
}

// A realloc to size 0 frees; any other makes (or may make) a new block.
void* realloc(void* pointer, std::size_t size) noexcept {
  if (size != 0 || !pointer) Count();
  return __libc_realloc(pointer, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
  Count();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  Count();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  Count();
  void* pointer = __libc_memalign(alignment, size);
  if (!pointer) return ENOMEM;
  *out = pointer;
  return 0;
}

void* valloc(std::size_t size) noexcept {
  Count();
  return __libc_valloc(size);
}

void* pvalloc(std::size_t size) noexcept {
  Count();
  return __libc_pvalloc(size);
}

}  // extern "C"
