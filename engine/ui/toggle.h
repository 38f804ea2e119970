#pragma once
// An on/off control; a click flips it while it is interactable. In a ToggleGroup at most one
// toggle is on: turning one on turns the others off.

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "engine/scene/pointer_handlers.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Event<Toggle, bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the state changes. In a group that does not allow switching
  // off, the last toggle on stays on.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  ToggleGroup* group() const { return group_.Get(); }
  // Joins `group` (nullptr leaves it). Joining while on turns the group's other toggles off.
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(const PointerEventData& eventData) override;

 protected:
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  // Its group turned it off for another toggle.
  void SwitchOffForGroup(bool notify);

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace engine
