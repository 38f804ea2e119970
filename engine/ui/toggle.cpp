/*
 * Setters and clicks all end in Set, which checks the group's rule before switching off and has
 * the group switch the others off before announcing its own change.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* g = group_.Get();
  if (!on && g && !g->allowSwitchOff() && isOn_ && !g->AnyOtherOn(*this)) return;
  if (on == isOn_) return;
  isOn_ = on;
  // isOn_ is already set here, so listeners of the toggles going off see this one on.
  if (on && g) g->SwitchOffAllBut(this, notify);
  if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::SwitchOffForGroup(bool notify) {
  // Bypasses Set, whose rule would keep the last toggle on when the group clears all.
  isOn_ = false;
  if (notify) onValueChanged.Raise(false);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
  group_ = group;
  if (!group) return;
  group->Register(*this);
  if (isOn_) group->SwitchOffAllBut(this, true);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

}  // namespace engine
