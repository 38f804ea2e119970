#pragma once
// A typed multicast event that only its owner can raise:
//
//   class Bank {
//    public:
//     static inline engine::Event<Bank, int> CoinsUpdated;  // anyone may Add
//   };
//   CoinsUpdated.Raise(amount);                              // only Bank's code may Raise
//
// Listeners attach with Add and stay attached while the returned Subscription lives. Raising
// runs the listeners present when the raise began, in the order they attached; a listener may
// attach or detach others (or itself) during a raise: one that detaches is not called
// afterwards, one that attaches is first called by the next raise.
//
// Where the order of the listeners' effects shows, a listener attaches with a place
// (Add(place, listener)): listeners run by place, lowest first, and within a place in the order
// they attached. Add(listener) is place 0.
//
// A listener that attached while a World was current hears only what is raised while that World
// (or no World) is current, so that two Worlds side by side never hear each other's events; one
// that attached with no World hears every raise.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/runtime.h"

namespace engine {

class Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      detach_ = std::move(other.detach_);
      other.detach_ = nullptr;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  // Detaches now; safe to call twice, and after the event itself is gone.
  void Reset() {
    if (detach_) detach_();
    detach_ = nullptr;
  }
  bool IsAttached() const { return static_cast<bool>(detach_); }

 private:
  template <class, class...>
  friend class Event;
  explicit Subscription(std::function<void()> detach) : detach_(std::move(detach)) {}
  std::function<void()> detach_;
};

// `Owner` is the class whose code raises the event and may drop its listeners.
template <class Owner, class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription Add(Listener listener) { return Add(0, std::move(listener)); }
  [[nodiscard]] Subscription Add(int place, Listener listener) {
    const std::uint64_t id = ++state_->nextId;
    state_->slots.push_back({id, std::move(listener), Runtime::CurrentWorldSerial(), true, place});
    if (place != 0) state_->placed = true;
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto state = weak.lock()) state->Remove(id);
    });
  }

  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (const auto& slot : state_->slots) n += slot.alive ? 1 : 0;
    return n;
  }

 private:
  friend Owner;

  // A listener's exception ends the raise and reaches the caller; the event stays sound.
  void Raise(Args... args) const {
    State& s = *state_;
    const std::size_t count = s.slots.size();
    const RaiseScope scope(s);
    const std::uint64_t world = Runtime::CurrentWorldSerial();
    if (!s.placed) {
      for (std::size_t i = 0; i < count; ++i) {
        // Slots live in a deque and are only erased outside a raise, so the listener being
        // called stays in place even when it attaches or detaches others.
        Slot& slot = s.slots[i];
        if (slot.alive && slot.Hears(world)) slot.listener(args...);
      }
      return;
    }
    // One pass per place present, lowest first: few listeners, fewer places, no allocation.
    bool first = true;
    int place = 0;
    for (;;) {
      bool found = false;
      int next = 0;
      for (std::size_t i = 0; i < count; ++i) {
        const Slot& slot = s.slots[i];
        if (!slot.alive || !slot.Hears(world) || (!first && slot.place <= place)) continue;
        if (!found || slot.place < next) next = slot.place;
        found = true;
      }
      if (!found) return;
      place = next;
      first = false;
      for (std::size_t i = 0; i < count; ++i) {
        Slot& slot = s.slots[i];
        if (slot.alive && slot.place == place && slot.Hears(world)) slot.listener(args...);
      }
    }
  }

  // Drops every listener (their subscriptions become inert).
  void Clear() {
    for (auto& slot : state_->slots) slot.alive = false;
    state_->hasRemoved = true;
    if (state_->raising == 0) state_->Compact();
  }

  struct Slot {
    std::uint64_t id;
    Listener listener;
    std::uint64_t world;  // the serial of the World's runtime it attached in; 0: none
    bool alive;
    int place;

    bool Hears(std::uint64_t raisedIn) const { return !world || !raisedIn || world == raisedIn; }
  };
  struct State {
    std::deque<Slot> slots;
    std::uint64_t nextId = 0;
    bool placed = false;  // some listener has a place other than 0
    int raising = 0;
    bool hasRemoved = false;

    void Remove(std::uint64_t id) {
      for (auto& slot : slots) {
        if (slot.id == id) {
          slot.alive = false;
          hasRemoved = true;
        }
      }
      if (raising == 0) Compact();
    }
    void Compact() {
      std::erase_if(slots, [](const Slot& slot) { return !slot.alive; });
      hasRemoved = false;
    }
  };
  // Ends the raise however the listeners leave it, so that a throw cannot leave the event
  // thinking it is still raising and holding detached listeners for ever.
  class RaiseScope {
   public:
    explicit RaiseScope(State& state) : state_(state) { ++state_.raising; }
    ~RaiseScope() {
      if (--state_.raising == 0 && state_.hasRemoved) state_.Compact();
    }
    RaiseScope(const RaiseScope&) = delete;
    RaiseScope& operator=(const RaiseScope&) = delete;

   private:
    State& state_;
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
