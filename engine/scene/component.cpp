/*
 * Turns changes of a component's enabled flag and of its object's activity into hook calls.
 * Refresh compares the state the component should have with live_ and runs the enable or disable
 * side only on a difference. Tasks start only while live_ is set and are stopped when it clears.
 */
#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

Transform& Component::transform() const {
  return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Refresh();
}

void Component::Refresh() {
  const bool objectActive = !destroyed_ && owner_->IsLiveInScene();
  if (!created_ && objectActive) {
    created_ = true;
    OnCreate();  // may disable this component or deactivate its object
  }
  const bool shouldBeLive = created_ && enabled_ && !destroyed_ && owner_->IsLiveInScene();
  if (shouldBeLive == live_) return;
  // Set before the hooks run, so a Refresh nested inside OnEnable or OnDisable compares against
  // the new state.
  live_ = shouldBeLive;
  World::Current().SetLive(this);
  if (live_) {
    if (!started_) World::Current().QueueStart(this);
    OnEnable();
  } else {
    if (runningTaskCount() > 0) World::Current().tasks().StopOwnedBy(this);
    OnDisable();
  }
}

TaskHandle Component::StartTask(Task task) {
  if (!live_) {
    Log::Warning("A task could not start because its component on '" + owner_->name() +
                 "' is not active");
    return {};
  }
  return World::Current().tasks().Start(std::move(task), this);
}

void Component::StopAllTasks() {
  if (runningTaskCount() > 0) World::Current().tasks().StopOwnedBy(this);
}

}  // namespace engine
