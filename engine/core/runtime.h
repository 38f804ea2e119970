#pragma once
// The state of one run of the runtime, in one owner. Each subsystem keeps what it must remember
// between calls (the pending delayed calls, the tween pools, the clip and texture libraries,
// the preference store, the registries of live cameras, canvases and colliders...) as a part:
// a plain struct of its own, made on first use and destroyed with the runtime that holds it.
//
//   struct DelayState { std::vector<Call> calls; };
//   DelayState& state = Runtime::Current().Get<DelayState>();
//
// The World holds the runtime of its run, so a new World is a fresh runtime; of several Worlds
// side by side, the current one's is the current runtime (World::Use). Code that runs
// with no World (unit tests of the lower layers, the app before it makes its World) uses a
// loose runtime of the process's own, which RuntimeReset::RunAll replaces with a fresh one.
//
// Parts are destroyed in the reverse of the order they were made in. A part's destructor may
// finish its own work (the preference store waits for its last write) but reaches no other
// part. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Runtime {
 public:
  Runtime() = default;
  ~Runtime() { Clear(); }
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The current World's runtime while a World exists, else the loose one.
  static Runtime& Current() { return current_ ? *current_ : Loose(); }
  // The serial number of the current World's runtime, 0 while the loose one is current. Every
  // runtime gets a number of its own, never used again, so that a World made where an ended one
  // stood (the same address) is never taken for it.
  static std::uint64_t CurrentWorldSerial() { return current_ ? current_->serial_ : 0; }

  // The part of type `Part`, made (default-constructed) on first use.
  template <class Part>
  Part& Get() {
    const std::size_t index = IndexOf<Part>();
    if (index < parts_.size() && parts_[index])
      return static_cast<Holder<Part>&>(*parts_[index]).part;
    return Make<Part>(index);
  }

  // Destroys every part, the newest first.
  void Clear();

 private:
  friend class World;
  friend class RuntimeReset;

  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class Part>
  struct Holder final : HolderBase {
    Part part;
  };

  template <class Part>
  static std::size_t IndexOf() {
    static const std::size_t index = NextIndex();
    return index;
  }
  static std::size_t NextIndex();
  static std::uint64_t NextSerial();

  template <class Part>
  Part& Make(std::size_t index) {
    if (parts_.size() <= index) parts_.resize(index + 1);
    auto holder = std::make_unique<Holder<Part>>();
    Part& part = holder->part;
    parts_[index] = std::move(holder);
    made_.push_back(index);
    return part;
  }

  // The World makes its runtime current for its life (nullptr: the loose one again).
  static void SetCurrent(Runtime* runtime) { current_ = runtime; }
  static Runtime& Loose();
  // Replaces the loose runtime with a fresh one.
  static void RenewLoose();

  std::vector<std::unique_ptr<HolderBase>> parts_;  // by part index; empty where none made
  std::vector<std::size_t> made_;                   // part indices in the order made
  std::uint64_t serial_ = NextSerial();

  static inline Runtime* current_ = nullptr;
};

}  // namespace engine
