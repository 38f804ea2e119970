#include "engine/backend/sdl/heap_trim.h"

// Any C library header says which C library this is (__GLIBC__ is not predefined).
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::sdl {

void ReturnFreedHeapToSystem() {
#if defined(__GLIBC__)
  // Trims every thread's arena, also the free pages inside each, not only the top of the heap.
  malloc_trim(0);
#endif
}

}  // namespace engine::sdl
