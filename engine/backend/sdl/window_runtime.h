#pragma once
// The runtime in a real window: the same World frame the headless tests drive, with the window
// around it. One frame:
//   1. SDL's events become the runtime's input (InputTranslator) and window changes (a resize
//      lays the interface out again at once: Screen follows the drawable);
//   2. whoever plays along (a script) has its turn;
//   3. the World ticks;
//   4. the 3D view, then the interface, are drawn (into a multisampled framebuffer when the
//      driver affords one), and the frame is shown;
//   5. the frame pacer holds 60 frames a second when vsync does not.
// Start-up compiles only the shaders the first screen draws; once that screen is shown the 3D
// view compiles the rest, and warms each up in an unseen draw of the next frame (drawn for
// it even when nothing moves), so that no first use of one stalls a frame.
// When nothing moves (no tween playing, no particle alive, no pointer held, and the game does
// not change what it shows every frame) the loop waits for events instead, ticking the World a
// few times a second for its timers and at the moment the game says its view next changes (a
// clock's digits, a batch due), and draws only when an event came or what it would draw
// changed (ViewFingerprint).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "engine/backend/sdl/frame_pacer.h"
#include "engine/backend/sdl/input_translator.h"
#include "engine/backend/sdl/multisample_target.h"
#include "engine/backend/sdl/scene_renderer.h"
#include "engine/backend/sdl/shared_gl_worker.h"
#include "engine/backend/sdl/synthetic_input.h"
#include "engine/backend/sdl/ui_renderer.h"
#include "engine/backend/sdl/view_fingerprint.h"
#include "engine/backend/sdl/window.h"

namespace engine {
class World;
}

namespace engine::sdl {

struct RuntimeOptions {
  WindowOptions window;
  // Samples per pixel to draw with; nothing means 4 where the GL runs on a graphics card and
  // none on a software renderer, which pays for each sample on the CPU.
  std::optional<int> multisamples;
  // Where the interface's fonts are.
  std::filesystem::path fontsFolder;
  double framesPerSecond = 60.0;
  // Every tick advances the game clock by this much instead of the time that passed, so that a
  // scripted run plays the same every time.
  std::optional<float> fixedFrameTime;
  // Never wait for events: every frame is drawn (scripts, benchmarks).
  bool neverIdle = false;
  // Only SyntheticInput's mouse is heard (scripts): the display's own pointer is not a hand.
  bool onlySyntheticMouse = false;
  // The shaders later screens draw are first compiled and drawn on a worker thread's context
  // (SharedGlWorker), so that no frame of this one waits for the driver's machine code.
  bool warmShadersElsewhere = true;
};

class WindowRuntime {
 public:
  // While idle, the World still ticks this often (its delayed calls and tasks come due).
  static constexpr std::chrono::milliseconds kIdleTick{100};
  // A frame never advances the game clock by more than this: after a stall the game goes on
  // where it was instead of leaping.
  // Well above the idle tick, so that a wait that wakes a little late still counts in full and
  // the game's clock keeps time while nothing is drawn.
  static constexpr float kLongestFrame = 0.25f;
  static_assert(kLongestFrame > 2 * std::chrono::duration<float>(kIdleTick).count());
  // The game's answer when nothing it shows changes by itself.
  static constexpr float kNoChange = std::numeric_limits<float>::infinity();

  struct Stats {
    std::uint64_t ticks = 0;
    std::uint64_t framesDrawn = 0;
    int drawCalls = 0;  // in the last frame drawn
    SceneRenderer::Stats scene;
    // The main thread's CPU time of the last frame drawn, without waiting and pacing.
    std::chrono::nanoseconds frameCpu{0};
    // How long the last idle frame was willing to wait for an event.
    std::chrono::milliseconds idleWait{0};
    // Times the heap freed at start-up was handed back to the system (once, when it settles).
    int heapReturns = 0;
  };

  WindowRuntime() = default;
  ~WindowRuntime();
  WindowRuntime(const WindowRuntime&) = delete;
  WindowRuntime& operator=(const WindowRuntime&) = delete;

  // Opens the window and readies the drawing. False, with `error` naming what failed (no
  // window, no GL 3.3 context, a shader), and nothing left open.
  bool Start(const RuntimeOptions& options, std::string* error);
  void Shutdown();

  // One frame of `world`, as above.
  void RunFrame(World& world);

  // The game says in how many seconds what it shows next changes by itself: 0 while it changes
  // every frame (a clock showing milliseconds), kNoChange when nothing is due.
  void SetNextChange(std::function<float()> nextChange) { nextChange_ = std::move(nextChange); }
  float SecondsUntilNextChange() const { return nextChange_ ? nextChange_() : kNoChange; }
  // Runs after the World ticked, before what would be drawn is looked at.
  void SetAfterTick(std::function<void()> afterTick) { afterTick_ = std::move(afterTick); }
  // Runs at the start of every frame, before its events are taken.
  void SetBeforeTick(std::function<void()> beforeTick) { beforeTick_ = std::move(beforeTick); }
  // Runs after a frame is drawn, before it is shown: the frame can be read back then.
  void SetAfterDraw(std::function<void()> afterDraw) { afterDraw_ = std::move(afterDraw); }
  // The next frame is drawn even if nothing moves.
  void RequestRedraw() { redraw_ = true; }

  Window& window() { return window_; }
  InputTranslator& input() { return input_; }
  // Events a script sends, through the same queue and path as the player's.
  SyntheticInput synthetic() const { return SyntheticInput(input_, window_.id()); }
  SceneRenderer& scene() { return scene_; }
  UiRenderer& ui() { return interface_; }
  // Whether the shader worker is still there (it goes once its work is done).
  bool shaderWorkerRunning() const { return shaderWorker_.running(); }
  const FramePacer& pacer() const { return pacer_; }
  int multisamples() const { return multisample_.samples(); }
  const Stats& stats() const { return stats_; }
  glm::ivec2 drawableSize() const { return drawable_; }

 private:
  bool Idle() const;
  // Waits for the next event or the idle tick; true when an event came.
  bool WaitWhileIdle();
  void HandleEvents();
  void HandleWindowEvent(const SDL_Event& event);
  void FollowDrawableSize();
  float NextFrameTime();
  void Draw();
  // After the first frame is shown: the shader worker, and the later screens' shaders.
  void PrepareLaterShaders();
  // Whether shaders may be made ready this frame (nothing moves), for the 3D view and the
  // interface alike.
  void AllowWarmUps(bool allowed);
  // Once start-up's work is done and the window rests: the freed heap back to the system.
  void ReturnHeapOnceSettled();

  RuntimeOptions options_;
  Window window_;
  InputTranslator input_;
  SharedGlWorker shaderWorker_;
  bool shaderWorkerTried_ = false;
  bool heapReturned_ = false;
  SceneRenderer scene_;
  UiRenderer interface_;
  MultisampleTarget multisample_;
  int wantedSamples_ = 0;
  FramePacer pacer_;
  bool started_ = false;
  bool redraw_ = true;
  bool eventsArrived_ = false;
  glm::ivec2 drawable_{0};
  FramePacer::Clock::time_point lastTick_{};
  ViewFingerprint fingerprint_;
  std::uint64_t drawnFingerprint_ = 0;
  std::function<float()> nextChange_;
  std::function<void()> beforeTick_;
  std::function<void()> afterTick_;
  std::function<void()> afterDraw_;
  Subscription fullscreenSubscription_;
  Stats stats_;
};

}  // namespace engine::sdl
