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
// Exactly one World exists at a time. Creating it resets every piece of static runtime
// state (RuntimeReset), so each test starts from a fresh runtime.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"
#include "engine/tasks/task_scheduler.h"

namespace engine {

class Component;
class SceneObject;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool Exists();

  void Tick(float deltaSeconds);

  // Hooks the frame calls at steps 1 and 5; the input and tween systems install themselves.
  using FrameHook = void (*)(float deltaTime);
  static void SetInputHook(FrameHook hook) { inputHook_ = hook; }
  static void SetTweenHook(FrameHook hook) { tweenHook_ = hook; }

  // Destroys at the end of the frame: the object with its children and components, or one
  // component. Asking twice is harmless.
  static void Destroy(Object* object);

  const std::vector<SceneObject*>& roots() const { return roots_; }
  // The first object of that name in the scene (depth first, roots in creation order).
  SceneObject* Find(std::string_view name) const;
  TaskScheduler& tasks() { return scheduler_; }
  std::size_t componentCount() const { return components_.size(); }
  void ReserveComponents(std::size_t count) { components_.reserve(count); }

 private:
  friend class SceneObject;
  friend class Component;

  void RunStarts();
  void RunTicks();
  void RunDestroys();
  void DestroyNow(SceneObject* object);
  void DestroyComponentNow(Component* component);
  void Teardown();

  void AddRoot(SceneObject* object);
  void RemoveRoot(SceneObject* object);
  void RegisterComponent(Component* component);
  void Unregister(Component* component);
  void QueueStart(Component* component);

  TaskScheduler scheduler_;
  std::vector<SceneObject*> roots_;
  std::vector<Component*> components_;  // creation order; destroyed ones are nulled, then compacted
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
