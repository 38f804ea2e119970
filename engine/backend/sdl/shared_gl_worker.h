#pragma once
// A thread of its own with a GL context that shares the window's objects (programs, textures,
// buffers), for work the frames must not wait for. Its context draws into a hidden window made
// with the window's own pixel format, so what it draws has the driver build the very machine
// code the window's frames use: a software driver (Mesa's llvmpipe) compiles a shader's machine
// code at its first draw in each context, 150-300 ms on the main thread otherwise, but keeps
// what it compiled in its shader cache, where the window's context then finds it.
//
// Start and Stop belong to the main thread with the window's context current; jobs run on the
// worker one after another, in the order posted. Drawing state (vertex arrays, framebuffers)
// is not shared between contexts: a job makes its own.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

struct SDL_Thread;
struct SDL_Window;

namespace engine::sdl {

class SharedGlWorker {
 public:
  SharedGlWorker() = default;
  ~SharedGlWorker();
  SharedGlWorker(const SharedGlWorker&) = delete;
  SharedGlWorker& operator=(const SharedGlWorker&) = delete;

  // Makes the hidden window, the shared context and the thread. False, with `error`, when the
  // driver will not share (nothing is left open then, and the window's context is current).
  bool Start(SDL_Window* window, void* windowContext, std::string* error);
  // Ends the thread once the job running (if any) is done; the jobs not started are dropped.
  void Stop();
  bool running() const { return thread_ != nullptr; }

  // Queues `job`; returns its number, counted from 1.
  std::uint64_t Post(std::function<void()> job);
  // Whether job `number` (and every one before it) has finished.
  bool Finished(std::uint64_t number) const;
  // Waits for every job posted so far (tests; never a frame).
  void WaitForAll();

 private:
  void Run();

  SDL_Window* hidden_ = nullptr;
  void* context_ = nullptr;
  // An SDL thread, not a std::thread: SDL keeps per-thread state (the current context) that it
  // frees only when a thread of its own ends.
  SDL_Thread* thread_ = nullptr;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::deque<std::function<void()>> jobs_;
  std::uint64_t posted_ = 0;
  std::uint64_t done_ = 0;
  bool stopping_ = false;
};

}  // namespace engine::sdl
