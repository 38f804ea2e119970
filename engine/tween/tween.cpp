/*
 * Forwards calls on a Tween handle to its pooled record, doing nothing when Find answers null.
 * Timing setters also refuse a tween that belongs to a sequence, because the sequence worked out
 * its place and length when the tween was inserted.
 */
#include "engine/tween/tween.h"

#include "engine/tween/tween_system.h"

namespace engine {

Tween Tween::SetEase(Ease ease) const {
  if (auto* r = TweenSystem::Find(*this)) r->ease = ease;
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  // Insert has already added the delay to the child's start, so a later change would have no
  // effect there.
  if (auto* r = TweenSystem::Find(*this); r && r->sequence == 0)
    r->delay = seconds < 0 ? 0 : seconds;
  return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
  if (auto* r = TweenSystem::Find(*this); r && r->sequence == 0) {
    // Any negative count becomes -1 and 0 becomes 1, so a stored count is either -1 or positive.
    r->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    r->loopType = type;
  }
  return *this;
}

Tween Tween::SetAutoKill(bool autoKill) const {
  if (auto* r = TweenSystem::Find(*this)) r->autoKill = autoKill;
  return *this;
}

Tween Tween::SetRelative(bool relative) const {
  // Once started, the end value has already been turned into an absolute one.
  if (auto* r = TweenSystem::Find(*this); r && !r->started) r->relative = relative;
  return *this;
}

Tween Tween::SetTarget(const void* target) const {
  if (auto* r = TweenSystem::Find(*this)) r->key = target;
  return *this;
}

Tween Tween::SetLink(const Object* owner) const {
  if (auto* r = TweenSystem::Find(*this)) r->link = owner ? owner->id() : ObjectId{};
  return *this;
}

void Tween::SetOnComplete(TweenCallback callback) const {
  if (auto* r = TweenSystem::Find(*this)) r->onComplete = std::move(callback);
}

void Tween::Pause() const {
  TweenSystem::PauseOrPlay(*this, false);
}

void Tween::Play() const {
  TweenSystem::PauseOrPlay(*this, true);
}

void Tween::Rewind() const {
  TweenSystem::Rewind(*this, false);
}

void Tween::Restart() const {
  TweenSystem::Rewind(*this, true);
}

void Tween::Kill(bool complete) const {
  TweenSystem::Kill(*this, complete);
}

bool Tween::IsActive() const {
  return TweenSystem::Find(*this) != nullptr;
}

bool Tween::IsPlaying() const {
  const auto* r = TweenSystem::Find(*this);
  if (!r || r->complete) return false;
  // A child has no clock of its own, so its sequence decides.
  return r->sequence == 0 ? r->playing : TweenSystem::SequenceSlotPlaying(r->sequence);
}

bool Tween::IsComplete() const {
  const auto* r = TweenSystem::Find(*this);
  return r && r->complete;
}

TweenCompletion Tween::WaitForCompletion() const {
  return TweenCompletion(&TweenSystem::TweenDone, slot_, generation_);
}

}  // namespace engine
