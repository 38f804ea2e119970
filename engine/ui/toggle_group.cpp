/*
 * Keeps the member list that toggles enter and leave through SetGroup and OnDestroy, and switches
 * members off directly through SwitchOffForGroup, so the group's own sweep is not stopped by the
 * rule in Toggle::Set.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle& toggle) {
  // Joining twice leaves one entry, at its first place in the order.
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end())
    toggles_.push_back(&toggle);
}

void ToggleGroup::Unregister(const Toggle& toggle) {
  // References that have gone empty are dropped in the same pass; until then the walks skip them.
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
  return FirstActiveToggle() != nullptr;
}

Toggle* ToggleGroup::FirstActiveToggle() const {
  for (const Ref<Toggle>& t : toggles_)
    if (Toggle* toggle = t.Get(); toggle && toggle->isOn()) return toggle;
  return nullptr;
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
  for (const Ref<Toggle>& t : toggles_)
    if (Toggle* other = t.Get(); other && other != &toggle && other->isOn()) return true;
  return false;
}

// Indexed: a listener may make toggles join or leave while the group is walked.
void ToggleGroup::SwitchOffAllBut(const Toggle* keep, bool notify) {
  for (std::size_t i = 0; i < toggles_.size(); ++i) {
    Toggle* toggle = toggles_[i].Get();
    // The state is read on arrival, so a toggle that a listener has already switched off is not
    // announced again.
    if (!toggle || toggle == keep || !toggle->isOn()) continue;
    toggle->SwitchOffForGroup(notify);
  }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  SwitchOffAllBut(nullptr, notify);
}

}  // namespace engine
