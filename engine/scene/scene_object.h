#pragma once
// A node of the one scene: a name, an active flag, a parent and children, a Transform and
// components. Create with SceneObject::Create; remove with World::Destroy (deferred to the
// end of the frame). The World owns every object.
//
// While the end-of-frame destroy walks an object, its hooks may still add components and
// children to it: those never come to life (no hook runs on them) and go with the object, with
// a warning. Moving an object into or out of an object being destroyed is refused with an
// error, so nothing is left pointing at a freed parent.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace engine {

class SceneObject final : public Object {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  static SceneObject* Create(std::string name, SceneObject* parent = nullptr);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  // Active itself and all its parents.
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // This object or one of its parents is being destroyed right now (the end-of-frame walk has
  // reached it); unlike IsDestroyRequested, which is true from the Destroy call on.
  bool IsBeingDestroyed() const;

  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  // Re-parents (nullptr = root). With `keepWorldPlacement` the object stays where it is in
  // the world; without, its local placement is kept under the new parent. Refused, with an
  // error, when this object or the new parent is being destroyed.
  void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
  bool IsDescendantOf(const SceneObject* ancestor) const;

  // A direct child by name, or nullptr.
  SceneObject* FindChild(std::string_view name) const;
  // This object or a descendant by name (depth first), or nullptr.
  SceneObject* FindInChildren(std::string_view name);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }

  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (SceneObject* child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (SceneObject* child : children_) child->GetComponentsInChildren(out, includeInactive);
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Component;
  explicit SceneObject(std::string name);
  ~SceneObject() override;

  void Attach(std::unique_ptr<Component> component);
  void RefreshComponents();  // after activity changed, for this object and below
  // Active with all its parents and none of them being destroyed: where components live.
  bool IsLiveInScene() const;

  std::string name_;
  Transform transform_;
  bool activeSelf_ = true;
  bool beingDestroyed_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
