/*
 * Replaces the global operator new and delete with versions built on malloc and free, where each
 * form of new defined here adds one to a thread-local count before it asks for memory.
 * AllocationCount returns that count for the calling thread. The count never goes back, so a
 * stretch of code is measured by subtracting two readings taken on the same thread; frees leave it
 * unchanged.
 */
#include "engine/testing/alloc_counter.h"

#include <cstdlib>
#include <new>

namespace {
// Per thread: what the main thread makes is what a frame costs, whatever worker threads (a
// fetch, a file writer) do meanwhile.
thread_local std::uint64_t t_allocations = 0;

void* Allocate(std::size_t size) {
  ++t_allocations;
  // new must give a non-null pointer even for zero bytes, but malloc(0) may return null, which
  // would look like failure here.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  ++t_allocations;
  const auto a = static_cast<std::size_t>(align);
  // aligned_alloc wants a multiple of the alignment, so 100 bytes at alignment 64 become 128.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace

namespace engine {
std::uint64_t AllocationCount() {
  return t_allocations;
}
}  // namespace engine

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
  return AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return AllocateAligned(size, a);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++t_allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
