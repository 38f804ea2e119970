#include "engine/backend/sdl/window_runtime.h"

#include <SDL.h>
#include <time.h>

#include <algorithm>

#include "engine/app/screen.h"
#include "engine/backend/sdl/heap_trim.h"
#include "engine/core/log.h"
#include "engine/input/pointer_input.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"

namespace engine::sdl {
namespace {

// Time the thread spends blocked does not count, unlike with a wall clock.
std::chrono::nanoseconds ThreadCpuTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

bool AnyPointerHeld() {
  for (int id = 0; id < PointerInput::kMaxPointers; ++id)
    if (PointerInput::IsHeld(id)) return true;
  return false;
}

bool AnyParticlesAlive() {
  for (const ParticleSystemRenderer* renderer : ParticleSystemRenderer::Live()) {
    const ParticleSystem* system = renderer->sceneObject().GetComponent<ParticleSystem>();
    if (system && system->IsAlive(false)) return true;
  }
  return false;
}

// Moves `last` to now even when the result is cut short, so the excess is dropped rather than
// owed: with a limit of 0.1, a stall of 2.5 s gives 0.1 once, and the next call measures from
// here.
float SecondsSince(FramePacer::Clock::time_point& last, float longest) {
  const auto now = FramePacer::Clock::now();
  const float seconds = std::chrono::duration<float>(now - last).count();
  last = now;
  return std::min(seconds, longest);
}

}  // namespace

WindowRuntime::~WindowRuntime() {
  Shutdown();
}

bool WindowRuntime::Start(const RuntimeOptions& options, std::string* error) {
  Shutdown();
  options_ = options;
  if (!window_.Open(options.window, error)) return false;
  std::string why;
  if (!scene_.Init(window_.dialect(), &why) ||
      !interface_.Init(window_.dialect(), options.fontsFolder, &why)) {
    if (error) *error = why;
    scene_.Shutdown();
    window_.Close();
    return false;
  }
  // The design atlas's memory copy goes once the 3D view has uploaded it.
  interface_.ShareTextures(scene_.textures());
  constexpr int kDefaultSamples = 4;
  const bool software = MultisampleTarget::IsSoftwareRenderer(window_.renderer().c_str());
  wantedSamples_ = options.multisamples.value_or(software ? 0 : kDefaultSamples);
  pacer_ = FramePacer(options.framesPerSecond);
  PointerInput::Install();
  input_.HearOnlySyntheticMouse(options.onlySyntheticMouse);
  fullscreenSubscription_ = input_.onToggleFullscreen.Add([this] {
    window_.ToggleFullscreen();
    FollowDrawableSize();
  });
  drawable_ = glm::ivec2(0);
  FollowDrawableSize();
  Screen::SetDpi(window_.dpi());
  Log::Info("Window " + std::to_string(drawable_.x) + "x" + std::to_string(drawable_.y) +
            " pixels on " + window_.renderer() + ", " +
            (multisample_.active() ? std::to_string(multisample_.samples()) + "x MSAA"
                                   : std::string("no MSAA")) +
            (window_.vsyncAccepted() ? ", vsync asked" : ", no vsync"));
  shaderWorkerTried_ = false;
  heapReturned_ = false;
  started_ = true;
  redraw_ = true;
  lastTick_ = FramePacer::Clock::now();
  stats_ = {};
  return true;
}

void WindowRuntime::Shutdown() {
  if (!started_) return;
  started_ = false;
  fullscreenSubscription_.Reset();
  interface_.Shutdown();
  scene_.Shutdown();
  shaderWorker_.Stop();
  multisample_.Release();
  window_.Close();
}

void WindowRuntime::FollowDrawableSize() {
  const glm::ivec2 drawable = window_.drawableSize();
  // Input needs both sizes to map points to pixels, and the window's may change while the
  // drawable's does not, so this comes before the early return.
  input_.SetViewport(window_.windowSize(), drawable);
  // An empty drawable keeps the last good size, so no zero-sized buffer or screen is set up.
  if (drawable == drawable_ || drawable.x < 1 || drawable.y < 1) return;
  drawable_ = drawable;
  if (wantedSamples_ > 1) multisample_.Resize(drawable, wantedSamples_);
  // The interface lays itself out against the screen size on its next frame.
  Screen::SetSize(drawable.x, drawable.y);
  redraw_ = true;
}

bool WindowRuntime::Idle() const {
  if (options_.neverIdle || redraw_) return false;
  if (SecondsUntilNextChange() <= 0.0f) return false;
  return !Tweens::AnyPlaying() && !AnyParticlesAlive() && !AnyPointerHeld();
}

bool WindowRuntime::WaitWhileIdle() {
  // The World ticks again at the idle tick or when the game's view is due to change, whichever
  // comes first; rounded up, so that the tick lands on or after the moment.
  const std::chrono::duration<float> change(std::min(SecondsUntilNextChange(), 1.0f));
  const auto due = std::min<FramePacer::Clock::duration>(
      kIdleTick, std::chrono::duration_cast<FramePacer::Clock::duration>(change));
  const auto sinceTick = FramePacer::Clock::now() - lastTick_;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due - sinceTick);
  stats_.idleWait = std::max(wait, std::chrono::milliseconds(0));
  if (wait.count() <= 0) return false;
  // Without an event to fill in, SDL leaves the event in the queue for HandleEvents.
  return SDL_WaitEventTimeout(nullptr, static_cast<int>(wait.count())) != 0;
}

void WindowRuntime::HandleWindowEvent(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      FollowDrawableSize();
      window_.NotePlacement();
      Screen::SetDpi(window_.dpi());
      break;
    case SDL_WINDOWEVENT_MOVED:
      // A move can put the window on a display with another density, so the DPI is read again too.
      window_.NotePlacement();
      Screen::SetDpi(window_.dpi());
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
      redraw_ = true;
      break;
    default:
      break;
  }
}

void WindowRuntime::HandleEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Set even for events the input takes, so any event at all gets an idle frame drawn.
    eventsArrived_ = true;
    if (input_.Handle(event)) continue;
    if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event);
  }
}

float WindowRuntime::NextFrameTime() {
  // Measured even when a fixed time replaces it, because this also moves lastTick_, from which the
  // idle wait is reckoned.
  const float measured = SecondsSince(lastTick_, kLongestFrame);
  return options_.fixedFrameTime.value_or(measured);
}

void WindowRuntime::RunFrame(World& world) {
  eventsArrived_ = false;
  scene_.HandOutWarmUps();
  interface_.HandOutWarmUps();
  // Shaders are compiled and warmed up here only while nothing moves (a pointer held may be a
  // drag about to turn the block).
  AllowWarmUps(!Tweens::AnyPlaying() && !AnyParticlesAlive() && !AnyPointerHeld());
  if (scene_.WantsWarmUp() || interface_.WantsWarmUp()) redraw_ = true;
  const bool idle = Idle();
  if (idle) {
    ReturnHeapOnceSettled();
    WaitWhileIdle();
    pacer_.Restart();
  }
  const std::chrono::nanoseconds cpuStart = ThreadCpuTime();
  // Whoever plays along acts on the last frame shown, as a player does; what it sends comes in
  // with this frame's events.
  if (beforeTick_) beforeTick_();
  HandleEvents();
  world.Tick(NextFrameTime());
  ++stats_.ticks;
  if (afterTick_) afterTick_();
  // What the tick set moving has its frame free of warm-ups too.
  AllowWarmUps(!Tweens::AnyPlaying() && !AnyParticlesAlive() && !AnyPointerHeld());

  // While idle, what would be drawn is compared with what was drawn last.
  const std::uint64_t view =
      idle ? fingerprint_.Take(scene_.backgroundTop(), scene_.backgroundBottom()) : 0;
  const bool draw = !idle || eventsArrived_ || redraw_ || SecondsUntilNextChange() <= 0.0f ||
                    Tweens::AnyPlaying() || view != drawnFingerprint_;
  drawnFingerprint_ = view;
  if (!draw) return;
  Draw();
  stats_.frameCpu = ThreadCpuTime() - cpuStart;
  pacer_.BeforeSwap();
  window_.SwapBuffers();
  pacer_.AfterSwap();
  PrepareLaterShaders();
}

void WindowRuntime::AllowWarmUps(bool allowed) {
  scene_.AllowWarmUps(allowed);
  // One shader made ready a frame: the 3D view's first, which a game's first frame needs.
  interface_.AllowWarmUps(allowed && !scene_.WantsWarmUp());
}

void WindowRuntime::PrepareLaterShaders() {
  // The first screen is up: what only later screens draw is made ready now, on the worker
  // first, then here a frame at a time, and warmed up before any of it is needed.
  if (!shaderWorkerTried_) {
    shaderWorkerTried_ = true;
    std::string why;
    if (options_.warmShadersElsewhere) {
      if (shaderWorker_.Start(window_.handle(), window_.context(), &why)) {
        const int samples = multisample_.active() ? multisample_.samples() : 0;
        // The interface's first: the next screen may need them, a game's cubes come later.
        interface_.WarmUpElsewhere(&shaderWorker_, samples);
        scene_.WarmUpElsewhere(&shaderWorker_, samples);
      } else {
        Log::Warning("Shaders are made ready on the main thread: " + why);
      }
    }
  }
  if (!scene_.remainingCompiled()) {
    std::string why;
    if (!scene_.CompileRemaining(&why) && !why.empty())
      Log::Error(why + "; cubes and particles are not drawn");
  }
  // Its work done, the worker's context goes with the memory the driver keeps for it (~6 MB).
  if (shaderWorker_.running() && scene_.DoneElsewhere() && interface_.DoneElsewhere()) {
    interface_.StopWarmingElsewhere();
    scene_.StopWarmingElsewhere();
    shaderWorker_.Stop();
  }
}

void WindowRuntime::ReturnHeapOnceSettled() {
  // Start-up frees much at its end: the worker's thread and context, and the driver's compiler
  // after the last shader. The C library keeps those pages resident (~7 MB under a software
  // driver) until asked, so it is asked once, when the first screen rests with all of it done.
  if (heapReturned_ || !shaderWorkerTried_ || shaderWorker_.running()) return;
  if (!scene_.remainingCompiled() || scene_.WantsWarmUp() || interface_.WantsWarmUp()) return;
  heapReturned_ = true;
  ReturnFreedHeapToSystem();
  ++stats_.heapReturns;
}

void WindowRuntime::Draw() {
  redraw_ = false;
  if (multisample_.active()) multisample_.Bind();
  interface_.WarmUp();  // unseen: the 3D view clears the frame first thing
  scene_.Draw(drawable_);
  interface_.Draw(drawable_.x, drawable_.y);
  // Screenshots read the window's own buffer, so the samples are resolved first.
  if (multisample_.active()) multisample_.Resolve();
  if (afterDraw_) afterDraw_();
  ++stats_.framesDrawn;
  stats_.scene = scene_.lastFrame();
  stats_.drawCalls = scene_.lastFrame().drawCalls + interface_.drawCallsLastFrame();
}

}  // namespace engine::sdl
