/*
 * Advances the current state's normalised time on each tick, then looks for a transition to take,
 * triggered ones before timed ones. Each change of state goes through Enter, which sets index and
 * time together. A state index of -1 means nothing plays, and it also guards the controller
 * pointer, which may be null only then.
 */
#include "engine/render/animator.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/time/game_time.h"

namespace engine {

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  triggers_.clear();
  Enter(controller_ && !controller_->states().empty() ? 0 : -1, 0.0f);
}

void Animator::SetTrigger(std::string_view trigger) {
  if (!IsTriggerSet(trigger)) triggers_.emplace_back(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) {
  std::erase(triggers_, trigger);
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
  return std::find(triggers_.begin(), triggers_.end(), trigger) != triggers_.end();
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  const int index = controller_ ? controller_->FindState(state) : -1;
  if (index < 0 || layer > 0) {
    Log::Warning("Animator on '" + sceneObject().name() + "' has no state '" + std::string(state) +
                 "' on layer " + std::to_string(layer));
    return;
  }
  Enter(index, normalizedTime);
}

const std::string& Animator::currentStateName() const {
  static const std::string kNone;
  return state_ >= 0 ? controller_->states()[static_cast<std::size_t>(state_)].name : kNone;
}

bool Animator::IsInState(std::string_view state) const {
  // Without the first test, an unknown name, found as -1, would match an animator that has no
  // state.
  return state_ >= 0 && controller_->FindState(state) == state_;
}

void Animator::OnTick() {
  if (state_ < 0) return;
  const AnimatorState& current = controller_->states()[static_cast<std::size_t>(state_)];
  const bool loops = current.loop;
  // At speed 1 a 0.5 second state gains 0.2 from a 0.1 second frame. A length of zero counts as
  // played through at once, which also avoids the division.
  normalizedTime_ =
      current.length > 0.0f ? normalizedTime_ + Time::deltaTime() * speed_ / current.length : 1.0f;
  // One transition a frame, as a state needs at least a frame to show.
  if (TakeTriggeredTransition() || TakeExitTransition()) return;
  if (!loops) normalizedTime_ = std::min(normalizedTime_, 1.0f);  // holds the last pose
}

bool Animator::TakeTriggeredTransition() {
  // The first match in authored order wins; triggers of later matches stay set for a following
  // tick. A transition from any state can also restart the state it leads to.
  for (const AnimatorTransition& t : controller_->transitions()) {
    if (t.trigger.empty() || (t.from != state_ && t.from != AnimatorTransition::kAnyState))
      continue;
    if (!IsTriggerSet(t.trigger)) continue;
    ResetTrigger(t.trigger);
    Enter(t.to, 0.0f);
    return true;
  }
  return false;
}

bool Animator::TakeExitTransition() {
  for (const AnimatorTransition& t : controller_->transitions()) {
    // Time on a looping state is not wrapped, so an exitTime of 2.5 leaves halfway through the
    // third pass.
    if (!t.trigger.empty() || t.from != state_ || normalizedTime_ < t.exitTime) continue;
    Enter(t.to, 0.0f);
    return true;
  }
  return false;
}

void Animator::Enter(int state, float normalizedTime) {
  state_ = state;
  normalizedTime_ = normalizedTime;
}

}  // namespace engine
