#pragma once
// Everything that lives in the scene (scene objects and their components), and whatever else is
// referred to across frames (a game, a family of the catalogue), is an Object with a
// generational id. A Ref<T> remembers the id, so once the object is gone (destroyed at the end of
// a frame, or moved to a new place in memory) the Ref answers "gone" instead of dangling. Ask it
// (`if (ref)`, `ref.Get()`) before using it: in a debug build, going through a gone Ref with ->
// or * stops the program with a message saying so, where a release build would follow a null
// pointer. A Ref reads as the pointer it stands for (nullptr once gone), so containers of Refs
// serve code written for pointers.
//
// An object's id is its identity, not its contents: a copy is a new object with an id of its
// own, and assigning contents keeps the target's id. (Scene objects and components are not
// copied at all.)

#include <cstdint>
#include <type_traits>

namespace engine {

struct ObjectId {
  std::uint32_t index = 0;  // 0 is never a live slot: a default ObjectId means "none"
  std::uint32_t generation = 0;
  friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
 public:
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }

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
  operator T*() const { return Get(); }  // NOLINT: reads as the pointer it stands for
  ObjectId id() const { return id_; }
  void Reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
  template <class U>
  requires std::is_convertible_v<U*, const T*>
  friend bool operator==(const Ref& a, U* b) { return a.Get() == b; }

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
