/*
 * Forwards calls on a Sequence handle to its pooled record. Setters look the record up through
 * TweenSystem::Find and write one field, while placement, pausing, rewinding and killing go to
 * TweenSystem, which also has to touch the child tweens. A null result from Find means the handle
 * is stale, so setters change nothing and queries answer false or 0.
 */
#include "engine/tween/sequence.h"

#include "engine/tween/tween_system.h"

namespace engine {

Sequence Sequence::Append(Tween tween) const {
  // The tween's delay comes on top: at duration 2, a 1 s tween delayed 0.5 s runs from 2.5 to 3.5.
  if (const auto* q = TweenSystem::Find(*this)) TweenSystem::Insert(*this, q->duration, tween);
  return *this;
}

Sequence Sequence::Insert(float atTime, Tween tween) const {
  TweenSystem::Insert(*this, atTime, tween);
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  // Only the length grows, so the next Append starts after the gap. Zero or negative lengths are
  // ignored.
  if (auto* q = TweenSystem::Find(*this); q && seconds > 0) q->duration += seconds;
  return *this;
}

Sequence Sequence::SetEase(Ease ease) const {
  if (auto* q = TweenSystem::Find(*this)) q->ease = ease;
  return *this;
}

Sequence Sequence::SetDelay(float seconds) const {
  if (auto* q = TweenSystem::Find(*this)) q->delay = seconds < 0 ? 0 : seconds;
  return *this;
}

Sequence Sequence::SetAutoKill(bool autoKill) const {
  if (auto* q = TweenSystem::Find(*this)) q->autoKill = autoKill;
  return *this;
}

Sequence Sequence::SetLink(const Object* owner) const {
  // A null owner clears an earlier link.
  if (auto* q = TweenSystem::Find(*this)) q->link = owner ? owner->id() : ObjectId{};
  return *this;
}

void Sequence::SetOnComplete(TweenCallback callback) const {
  if (auto* q = TweenSystem::Find(*this)) q->onComplete = std::move(callback);
}

void Sequence::Pause() const {
  TweenSystem::PauseOrPlay(*this, false);
}

void Sequence::Play() const {
  TweenSystem::PauseOrPlay(*this, true);
}

void Sequence::Rewind() const {
  TweenSystem::Rewind(*this, false);
}

void Sequence::Restart() const {
  TweenSystem::Rewind(*this, true);
}

void Sequence::Kill(bool complete) const {
  TweenSystem::Kill(*this, complete);
}

bool Sequence::IsActive() const {
  return TweenSystem::Find(*this) != nullptr;
}

bool Sequence::IsPlaying() const {
  const auto* q = TweenSystem::Find(*this);
  return q && q->playing && !q->complete;
}

bool Sequence::IsComplete() const {
  const auto* q = TweenSystem::Find(*this);
  return q && q->complete;
}

float Sequence::duration() const {
  const auto* q = TweenSystem::Find(*this);
  return q ? static_cast<float>(q->duration) : 0.0f;
}

TweenCompletion Sequence::WaitForCompletion() const {
  return TweenCompletion(&TweenSystem::SequenceDone, slot_, generation_);
}

}  // namespace engine
