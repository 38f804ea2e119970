#pragma once
// A handle to a timeline of tweens. A tween placed in a sequence takes its time from the
// sequence: it starts when the sequence's clock reaches its place and reads its start value
// then. The sequence's own ease warps that clock (OutQuad unless set), so a linear sequence
// plays its tweens at their own pace.
//
//   Sequence s = Tweens::CreateSequence();
//   s.Append(Tweens::Scale(transform(), 5.0f, 1.0f));
//   s.Insert(0.35f, Tweens::Color(*label, glm::vec4(0.0f), 0.65f));
//   s.OnComplete([this] { sceneObject().SetActive(false); });
//
// Killing a sequence kills its tweens; operations on a stale handle do nothing.

#include <cstdint>
#include <utility>

#include "engine/scene/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

class Sequence {
 public:
  Sequence() = default;

  // Places `tween` at the current end of the sequence.
  Sequence Append(Tween tween) const;
  // Places `tween` at `atTime` seconds into the sequence (its own delay adds to that).
  Sequence Insert(float atTime, Tween tween) const;
  // Lengthens the sequence by an empty stretch.
  Sequence AppendInterval(float seconds) const;

  Sequence SetEase(Ease ease) const;
  Sequence SetDelay(float seconds) const;
  Sequence SetAutoKill(bool autoKill) const;
  Sequence SetLink(const Object* owner) const;
  template <class F>
  Sequence OnComplete(F&& callback) const {
    SetOnComplete(TweenCallback(std::forward<F>(callback)));
    return *this;
  }

  void Pause() const;
  void Play() const;
  // Every tween back to its start value, paused.
  void Rewind() const;
  void Restart() const;
  void Kill(bool complete = false) const;

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Length in seconds, without the delay.
  float duration() const;
  TweenCompletion WaitForCompletion() const;

  friend bool operator==(Sequence, Sequence) = default;

 private:
  friend class TweenSystem;
  Sequence(std::uint32_t slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
  void SetOnComplete(TweenCallback callback) const;

  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
