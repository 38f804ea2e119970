#pragma once
// The runtime: owns the one scene and runs the frame.
//
// One frame (Tick):
//   1. input the backend delivered becomes pointer and gesture events;
//   2. OnStart for components enabled since the last frame;
//   3. OnTick of every enabled component on an active object, in creation order;
//   4. tasks whose waits are over resume; delayed calls that are due run;
//   5. tweens advance and their completion callbacks run;
//   6. deferred destroys happen.
// Drawing is the backend's business, after Tick.
//
// A World owns the runtime's state: its own Runtime (the scheduler, delayed calls, tweens,
// libraries, registries, the preference store, ...) and its own game clock are made fresh with
// it and go with it, after the scene. The layers above the engine reset their static state at
// both ends (RuntimeReset), so each test starts from a fresh runtime.
//
// Several Worlds may live side by side; one of them is current, and the static views (Time,
// Runtime::Current, World::Current, the template builder) are views onto it. A new World is
// current from its construction; another one is made current for a while by World::Use:
//
//   World::Use use(other);  // `other` is current until `use` goes
//
// A World is current while it ticks and while it is destroyed, whichever was current before.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/resources/resources.h"
#include "engine/scene/object.h"
#include "engine/tasks/task_scheduler.h"
#include "engine/time/game_time.h"

namespace engine {

class Component;
class SceneObject;

// One bit per component slot, so that the tick loop skips thousands of parked components
// (a pool switched off) 64 at a time.
class LiveBits {
 public:
  void Reserve(std::size_t bits) { words_.reserve((bits + 63) / 64); }
  void Resize(std::size_t bits) { words_.resize((bits + 63) / 64, 0); }
  void Set(std::size_t bit, bool on) {
    const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
    if (on) {
      words_[bit / 64] |= mask;
    } else {
      words_[bit / 64] &= ~mask;
    }
  }
  std::uint64_t Word(std::size_t word) const { return words_[word]; }
  // The bits of `word` above the lowest bit of `visited`, as they are now.
  std::uint64_t WordFrom(std::size_t word, std::uint64_t visited) const {
    const std::uint64_t lowest = visited & (~visited + 1);
    return words_[word] & ~((lowest << 1) - 1);
  }

 private:
  std::vector<std::uint64_t> words_;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool Exists();

  // Makes a World current for the guard's life; the one current before is current again after
  // (if it still lives; else the newest World left, or none).
  class Use {
   public:
    explicit Use(World& world);
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    World* previous_;
  };

  void Tick(float deltaSeconds);

  // Hooks the frame calls at steps 1 and 5; the input and tween systems install themselves.
  using FrameHook = void (*)(float deltaTime);
  static void SetInputHook(FrameHook hook) { inputHook_ = hook; }
  static void SetTweenHook(FrameHook hook) { tweenHook_ = hook; }

  // Destroys at the end of the frame: the object with its children and components, or one
  // component. Asking twice is harmless.
  static void Destroy(Object* object);

  // The roots in creation order; one of them, switched off, is where templates are built.
  const std::vector<SceneObject*>& roots() const { return roots_; }
  // The first object of that name in the scene (depth first, roots in creation order).
  SceneObject* Find(std::string_view name) const;
  TaskScheduler& tasks() { return runtime_.Get<TaskScheduler>(); }
  Runtime& runtime() { return runtime_; }
  std::size_t componentCount() const { return components_.size(); }
  void ReserveComponents(std::size_t count) {
    components_.reserve(count);
    live_.Reserve(count);
  }

 private:
  friend class SceneObject;
  friend class Component;

  void RunStarts();
  void RunTicks();
  void RunDestroys();
  void DestroyNow(SceneObject* object);
  void DestroyChildrenNow(SceneObject* object);
  void DestroyComponentNow(Component* component);
  void Teardown();
  // Makes `world` (nullptr: none) the one the static views show.
  static void MakeCurrent(World* world);
  // `world` if it still lives, else the newest World left (nullptr: none).
  static World* LivingOrNewest(World* world);
  // Runs `factory` under a switched-off holder, then moves what it built under `parent`, which
  // switches it on (if `parent` is on) with every piece in place.
  static SceneObject* BuildTemplate(const Resources::TemplateFactory& factory, SceneObject* parent);

  void AddRoot(SceneObject* object);
  void RemoveRoot(SceneObject* object);
  void RegisterComponent(Component* component);
  void Unregister(Component* component);
  void QueueStart(Component* component);
  // Keeps the tick loop's copy of the component's live flag current.
  void SetLive(const Component* component);

  Runtime runtime_;
  TimeState clock_;
  Ref<SceneObject> templateStaging_;
  std::vector<SceneObject*> roots_;
  std::vector<Component*> components_;  // creation order; destroyed ones are nulled, then compacted
  LiveBits live_;  // components_[i]->live_ of those that tick, packed for the tick loop
  std::vector<Component*> startQueue_;
  std::vector<ObjectId> destroyQueue_;
  bool componentsHaveHoles_ = false;

  static inline FrameHook inputHook_ = nullptr;
  static inline FrameHook tweenHook_ = nullptr;
};

// Short form of World::Destroy for game code.
inline void Destroy(Object* object) {
  World::Destroy(object);
}

}  // namespace engine
