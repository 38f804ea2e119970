#pragma once
// The one live object of a kind, kept per run. A class of which at most one lives at a time
// (a screen, a scene-wide manager) names itself in its slot when it is made and clears it when
// it goes; the rest of the code reaches it through the class's accessor:
//
//   class Chest : public Component {
//    public:
//     static Chest*& Instance() { return engine::InstanceOf<Chest>(); }
//   };
//   Instance() = this;                               // on creation
//   if (Instance() == this) Instance() = nullptr;    // on destruction
//
// The slot is a part of the current runtime, so a new World starts with every slot empty and no
// object of one World is ever seen from the next. Do not keep the reference past the call.

#include "engine/core/runtime.h"

namespace engine {

template <class T>
struct InstanceSlot {
  T* instance = nullptr;
};

// The current runtime's slot for the live `T`: nullptr while none lives.
template <class T>
T*& InstanceOf() {
  return Runtime::Current().Get<InstanceSlot<T>>().instance;
}

}  // namespace engine
