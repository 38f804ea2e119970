#pragma once
// Everything that lives in the scene (scene objects and their components) is an Object with a
// generational id. A Ref<T> remembers the id, so once the object is destroyed at the end of a
// frame the Ref answers "gone" instead of dangling. Ask it (`if (ref)`, `ref.Get()`) before
// using it: in a debug build, going through a gone Ref with -> or * stops the program with a
// message saying so, where a release build would follow a null pointer.

#include <cstdint>

namespace engine {

struct ObjectId {
  std::uint32_t index = 0;  // 0 is never a live slot: a default ObjectId means "none"
  std::uint32_t generation = 0;
  friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  // True once Destroy was asked for; the object still exists until the end of the frame.
  bool IsDestroyRequested() const { return destroyRequested_; }

  static bool IsAlive(ObjectId id);
  static Object* Find(ObjectId id);

 protected:
  Object();
  virtual ~Object();

 private:
  friend class World;
  friend class SceneObject;
  ObjectId id_;
  bool destroyRequested_ = false;
};

namespace detail {
[[noreturn]] void DeadRefDereferenced(ObjectId id);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object) : id_(object ? object->id() : ObjectId{}), object_(object) {}  // NOLINT

  T* Get() const { return Object::IsAlive(id_) ? object_ : nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId id() const { return id_; }
  void Reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* Checked() const {
    T* object = Get();
#ifndef NDEBUG
    if (!object) detail::DeadRefDereferenced(id_);
#endif
    return object;
  }

  ObjectId id_;
  T* object_ = nullptr;
};

}  // namespace engine
