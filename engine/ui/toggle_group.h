#pragma once
// Makes its toggles exclusive: at most one is on. With `allowSwitchOff` false the one that is
// on cannot be switched off by clicking it or by setting it off; another must be turned on.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

  bool AnyTogglesOn() const;
  // The first toggle of the group that is on (in joining order), or nullptr.
  Toggle* FirstActiveToggle() const;
  // Turns every toggle off, whatever `allowSwitchOff` says.
  void SetAllTogglesOff(bool notify = true);
  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(const Toggle& toggle);
  // Every toggle but `keep` (nullptr: every one) goes off.
  void SwitchOffAllBut(const Toggle* keep, bool notify);
  bool AnyOtherOn(const Toggle& toggle) const;

  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
