#pragma once
// Hands back to the system the heap memory the program has freed but the C library still keeps
// resident. Threads that have ended (the shader worker, the driver's compiles on it) leave their
// own heap areas behind, mostly free but still counted against the program; the C library only
// returns such pages when asked. Costs a pass over every arena (about a millisecond on the first
// screen), so it is for moments after a burst of freeing, never for every frame.

namespace engine::sdl {

void ReturnFreedHeapToSystem();

}  // namespace engine::sdl
