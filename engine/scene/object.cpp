/*
 * Keeps one table that maps ids to live objects. The constructor takes a slot, reusing a freed one
 * if it can, and the destructor returns it with its generation raised. IsAlive and Find test an id
 * against that table, which is how a Ref learns that its object is gone.
 */
#include "engine/scene/object.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

// Slot 0 is reserved so that a zero id never resolves.
std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(1);
  return slots;
}

std::vector<std::uint32_t>& FreeSlots() {
  static std::vector<std::uint32_t> free;
  return free;
}

}  // namespace

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  std::uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].object = this;
  id_ = {index, slots[index].generation};
}

Object::~Object() {
  Slot& slot = Slots()[id_.index];
  slot.object = nullptr;
  // Outdates ids already handed out: after the object with id {5, 1} dies, slot 5 holds generation
  // 2, so {5, 1} fails in IsAlive even once the slot is reused.
  ++slot.generation;
  FreeSlots().push_back(id_.index);
}

bool Object::IsAlive(ObjectId id) {
  const auto& slots = Slots();
  return id.index != 0 && id.index < slots.size() && slots[id.index].generation == id.generation &&
         slots[id.index].object != nullptr;
}

Object* Object::Find(ObjectId id) {
  return IsAlive(id) ? Slots()[id.index].object : nullptr;
}

namespace detail {

void DeadRefDereferenced(ObjectId id) {
  Log::Error(id.index == 0
                 ? std::string("A Ref that names no object was dereferenced: test it first "
                               "(if (ref), ref.Get())")
                 : "A Ref was dereferenced after its object (slot " + std::to_string(id.index) +
                       ", generation " + std::to_string(id.generation) +
                       ") was destroyed: test it first (if (ref), ref.Get())");
  std::abort();
}

}  // namespace detail

}  // namespace engine
