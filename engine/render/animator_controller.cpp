/*
 * Builds the state and transition lists, turning names into indices as each transition is added,
 * so both of its states must be added first. States are only ever appended, which keeps those
 * indices valid.
 */
#include "engine/render/animator_controller.h"

#include "engine/core/log.h"

namespace engine {

int AnimatorController::AddState(std::string name, float length, bool loop) {
  states_.push_back({std::move(name), length, loop});
  return static_cast<int>(states_.size()) - 1;
}

bool AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                       std::string trigger, float exitTime) {
  const int fromIndex = from.empty() ? AnimatorTransition::kAnyState : FindState(from);
  const int toIndex = FindState(to);
  // kAnyState and a failed lookup are both -1, so only an empty `from` tells them apart.
  if (toIndex < 0 || (!from.empty() && fromIndex < 0)) {
    Log::Error("Animator controller '" + name_ + "': no state for the transition " +
               std::string(from) + " -> " + std::string(to));
    return false;
  }
  transitions_.push_back({fromIndex, toIndex, std::move(trigger), exitTime});
  return true;
}

int AnimatorController::FindState(std::string_view name) const {
  // With the default layer name, "Base Layer.close" is looked up as "close". Among states of the
  // same name, the first added is found.
  if (name.size() > layerName_.size() && name.starts_with(layerName_) &&
      name[layerName_.size()] == '.')
    name.remove_prefix(layerName_.size() + 1);
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
