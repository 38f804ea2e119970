#include "engine/backend/sdl/shared_gl_worker.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <utility>

#include "engine/core/log.h"

namespace engine::sdl {

SharedGlWorker::~SharedGlWorker() {
  Stop();
}

bool SharedGlWorker::Start(SDL_Window* window, void* windowContext, std::string* error) {
  Stop();
  // The window's own attributes still hold (SDL keeps them), so the hidden one gets its format.
  hidden_ =
      SDL_CreateWindow("Lumarith worker", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (hidden_) {
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    context_ = SDL_GL_CreateContext(hidden_);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  }
  // Making a context makes it current: the window's goes back to this thread whatever happened.
  SDL_GL_MakeCurrent(window, windowContext);
  if (!context_) {
    if (error) *error = std::string("no context sharing the window's: ") + SDL_GetError();
    if (hidden_) SDL_DestroyWindow(hidden_);
    hidden_ = nullptr;
    return false;
  }
  stopping_ = false;
  thread_ = SDL_CreateThread(
      [](void* worker) {
        static_cast<SharedGlWorker*>(worker)->Run();
        return 0;
      },
      "GL worker", this);
  if (!thread_) {
    if (error) *error = std::string("no thread for the shader worker: ") + SDL_GetError();
    Stop();
    return false;
  }
  return true;
}

void SharedGlWorker::Stop() {
  if (thread_) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      jobs_.clear();
    }
    wake_.notify_all();
    SDL_WaitThread(thread_, nullptr);
    thread_ = nullptr;
  }
  if (context_) SDL_GL_DeleteContext(context_);
  if (hidden_) SDL_DestroyWindow(hidden_);
  context_ = nullptr;
  hidden_ = nullptr;
  std::lock_guard lock(mutex_);
  done_ = posted_;  // nothing is left running: whoever waits stops waiting
  finished_.notify_all();
}

std::uint64_t SharedGlWorker::Post(std::function<void()> job) {
  std::uint64_t number = 0;
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    number = ++posted_;
  }
  wake_.notify_one();
  return number;
}

bool SharedGlWorker::Finished(std::uint64_t number) const {
  std::lock_guard lock(mutex_);
  return done_ >= number;
}

void SharedGlWorker::WaitForAll() {
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return done_ >= posted_ || !thread_; });
}

void SharedGlWorker::Run() {
  if (SDL_GL_MakeCurrent(hidden_, context_) != 0) {
    Log::Warning(std::string("The shader worker cannot use its context: ") + SDL_GetError());
    std::lock_guard lock(mutex_);
    jobs_.clear();
    done_ = posted_;
    stopping_ = true;
    finished_.notify_all();
    return;
  }
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) break;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
    // What the job made is complete before anyone in the window's context learns it is done.
    glFinish();
    std::lock_guard lock(mutex_);
    ++done_;
    finished_.notify_all();
  }
  SDL_GL_MakeCurrent(hidden_, nullptr);
}

}  // namespace engine::sdl
