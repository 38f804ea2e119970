#pragma once
// A handle to one running tween (made by Tweens, engine/tween/tweens.h). Handles are small
// values that may be copied freely; once the tween ends and its pooled record is recycled, the
// handle goes stale and every operation on it does nothing. The setters return the handle, so
// a tween is set up in one expression:
//
//   Tween drop = Tweens::MoveLocalY(transform(), 0.25f, 1.0f)
//                    .SetEase(Ease::OutBounce)
//                    .OnComplete([this] { OnLanded(); });
//   co_await drop.WaitForCompletion();
//
// A tween whose ease is not set eases OutQuad. Time is the scaled game clock; a tween made
// during a frame starts counting from that frame, like a Wait made in it.

#include <coroutine>
#include <cstdint>
#include <utility>

#include "engine/scene/object.h"
#include "engine/tasks/task.h"
#include "engine/tween/ease.h"
#include "engine/tween/inplace_function.h"

namespace engine {

enum class LoopType {
  Restart,  // every loop runs from the start value to the end value
  Yoyo,     // every other loop runs back from the end value to the start value
};

// Room for a lambda capturing a few pointers or values (or one std::function).
using TweenCallback = InplaceFunction<void(), 48>;

// Awaitable from a Task: resumes in the first frame after the tween or sequence completed or
// was killed (at once when that already happened).
class TweenCompletion {
 public:
  bool await_ready() const noexcept { return done_(slot_, generation_); }
  void await_suspend(std::coroutine_handle<> h) noexcept { SuspendUntil(h, &Check, this); }
  void await_resume() const noexcept {}

 private:
  friend class Tween;
  friend class Sequence;
  using DoneCheck = bool (*)(std::uint32_t slot, std::uint32_t generation);
  TweenCompletion(DoneCheck done, std::uint32_t slot, std::uint32_t generation)
      : done_(done), slot_(slot), generation_(generation) {}
  static bool Check(void* self) {
    const auto* c = static_cast<const TweenCompletion*>(self);
    return c->done_(c->slot_, c->generation_);
  }
  DoneCheck done_;
  std::uint32_t slot_;
  std::uint32_t generation_;
};

class Tween {
 public:
  Tween() = default;

  Tween SetEase(Ease ease) const;
  // Waits this long (game time) before starting; the start value is read when it starts.
  Tween SetDelay(float seconds) const;
  // `count` runs of the tween; -1 repeats until killed (and never completes).
  Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
  // true (the default): a completed tween is recycled. false: it stays, complete and paused,
  // for Rewind or Restart, until it is killed or its target goes.
  Tween SetAutoKill(bool autoKill) const;
  // The end value becomes an offset from the start value, read when the tween starts.
  Tween SetRelative(bool relative = true) const;
  // The key Tweens::Kill(target) finds this tween by; tweens of a transform, graphic or canvas
  // group have their target as key already.
  Tween SetTarget(const void* target) const;
  // Kills the tween (without completing it) once `owner` is destroyed, so that callbacks into
  // the owner never run after it is gone.
  Tween SetLink(const Object* owner) const;
  template <class F>
  Tween OnComplete(F&& callback) const {
    SetOnComplete(TweenCallback(std::forward<F>(callback)));
    return *this;
  }

  void Pause() const;
  // Resumes a paused tween; a completed one stays complete (use Restart).
  void Play() const;
  // Back to the start value, paused.
  void Rewind() const;
  // Back to the start value, playing.
  void Restart() const;
  // Ends the tween now; with `complete` it first jumps to its end and calls OnComplete.
  void Kill(bool complete = false) const;

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  TweenCompletion WaitForCompletion() const;

  friend bool operator==(Tween, Tween) = default;

 private:
  friend class TweenSystem;
  Tween(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
  void SetOnComplete(TweenCallback callback) const;

  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
