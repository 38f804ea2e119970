#pragma once
// A behaviour attached to a scene object. The runtime calls its hooks in a fixed order:
//   OnCreate   once, the first time its object is active in the scene (at AddComponent, or
//              at the object's first activation when it was added to an inactive object);
//   OnEnable   each time it becomes enabled on an object active in the scene;
//   OnStart    once, at the start of the first frame after it was first enabled;
//   OnTick     every frame while enabled on an active object, in creation order;
//   OnDisable  each time it stops being enabled-and-active (also before it is destroyed);
//   OnDestroy  once, when the end-of-frame destroy takes it (only if OnCreate ran).
// Tasks started by a component stop when it is disabled, deactivated or destroyed.

#include <cstddef>

#include "engine/scene/object.h"
#include "engine/tasks/task.h"
#include "engine/tasks/task_owner.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public Object, public TaskOwner {
 public:
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  ~Component() override = default;
  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, created and on an object active in the scene: the state in which it ticks.
  bool isActiveAndEnabled() const { return live_; }

  // Runs `task` on this component until it ends or the component stops being active.
  // The task runs at once up to its first wait. Refused (with a warning) while inactive.
  TaskHandle StartTask(Task task);
  void StopAllTasks();

 protected:
  Component() = default;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnTick() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // For a component whose class has no OnTick (nor will a subclass: mark it final), called in
  // its constructor: the frame's tick loop then passes it by, so a block's hundreds of cube
  // parts (collider, mesh, renderer, cube) cost the frame nothing.
  void NeverTicks() { ticks_ = false; }

 private:
  friend class SceneObject;
  friend class World;

  // Brings the hooks in line with enabled_ and the object's activity.
  void Refresh();

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  bool ticks_ = true;
  std::size_t worldIndex_ = 0;
};

}  // namespace engine
