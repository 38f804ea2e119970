/*
 * Builds and rearranges the tree of scene objects and passes activity changes on to components. An
 * object sits either in its parent's children_ or in the World's root list, and Create and
 * SetParent keep that in step with parent_. Activity and destruction are worked out by walking up
 * the parents on each query, so no cached result can go stale. SetActive, SetParent and Attach
 * reach the hooks through Component::Refresh.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
  auto* object = new SceneObject(std::move(name));
  if (parent) {
    if (parent->IsBeingDestroyed())
      Log::Warning("'" + object->name_ + "' was created under '" + parent->name_ +
                   "', which is being destroyed: it never becomes active and goes with it. "
                   "Create it under another object, or before destroying '" +
                   parent->name_ + "'");
    object->parent_ = parent;
    parent->children_.push_back(object);
  } else {
    World::Current().AddRoot(object);
  }
  return object;
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

bool SceneObject::IsBeingDestroyed() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o->beingDestroyed_) return true;
  return false;
}

bool SceneObject::IsLiveInScene() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_ || o->beingDestroyed_) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent the flag has no effect yet; it counts when that ancestor is activated
  // and its refresh comes down the tree.
  if (!parent_ || parent_->activeInHierarchy()) RefreshComponents();
}

void SceneObject::RefreshComponents() {
  // Index loops: a hook may add components or children while we walk.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->Refresh();
  // A child switched off itself was not live before and is not now, so its whole subtree can be
  // passed over.
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i]->activeSelf_) children_[i]->RefreshComponents();
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
  // Moving an object under itself or a descendant would close a loop, and the walks up parent_
  // would never end.
  if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(this))) return;
  // The destroy walk holds this object's place among its parent's children, and a parent being
  // destroyed would take a newcomer with it.
  const SceneObject* dying = IsBeingDestroyed()                     ? this
                             : parent && parent->IsBeingDestroyed() ? parent
                                                                    : nullptr;
  if (dying) {
    Log::Error("Cannot move '" + name_ + "' under " +
               (parent ? "'" + parent->name_ + "'" : std::string("the root")) + ": '" +
               dying->name_ + "' is being destroyed. Move it before destroying '" + dying->name_ +
               "', or leave it where it is");
    return;
  }
  // Activity and world placement are read while the old parent still applies; the activity is
  // compared again at the end, so a move between two active parents runs no hooks.
  const bool wasActive = activeInHierarchy();
  glm::vec3 worldPosition(0.0f);
  glm::quat worldRotation(1.0f, 0.0f, 0.0f, 0.0f);
  glm::vec3 worldScale(1.0f);
  if (keepWorldPlacement) {
    worldPosition = transform_.position();
    worldRotation = transform_.rotation();
    worldScale = transform_.lossyScale();
  }

  if (parent_) {
    std::erase(parent_->children_, this);
  } else {
    World::Current().RemoveRoot(this);
  }
  parent_ = parent;
  transform_.Touch();
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    World::Current().AddRoot(this);
  }

  if (keepWorldPlacement) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
    const glm::vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : glm::vec3(1.0f);
    // Divides by the parent's size and puts its sign back: world scale 3 under parent scale -2
    // gives 3 / 2 * -1 = -1.5, and -1.5 * -2 is 3 again. For a parent scale of 0 the floor avoids
    // dividing by zero and the sign of 0 makes the result 0.
    transform_.SetLocalScale(worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-12f)) *
                             glm::sign(parentScale));
  }
  if (wasActive != activeInHierarchy()) RefreshComponents();
}

bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
  // Starts at the parent, so an object is not its own descendant; SetParent tests that case
  // separately.
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (SceneObject* child : children_)
    if (child->name_ == name) return child;
  return nullptr;
}

SceneObject* SceneObject::FindInChildren(std::string_view name) {
  if (name_ == name) return this;
  // A match deep inside an earlier child wins over a later child that has the name itself.
  for (SceneObject* child : children_)
    if (SceneObject* found = child->FindInChildren(name)) return found;
  return nullptr;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  if (IsBeingDestroyed())
    Log::Warning("A component was added to '" + name_ +
                 "', which is being destroyed: it gets no hooks and goes with it. Add it "
                 "before destroying '" +
                 name_ + "', or to another object");
  Component* raw = component.get();
  // The owner must be set before Refresh, which reads it and may run OnCreate and OnEnable at
  // once; by then the component is also stored and registered, so those hooks can find it on its
  // object.
  raw->owner_ = this;
  components_.push_back(std::move(component));
  World::Current().RegisterComponent(raw);
  raw->Refresh();
}

}  // namespace engine
