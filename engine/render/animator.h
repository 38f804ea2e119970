#pragma once
// Plays an AnimatorController on its object: it keeps the current state and how far through it
// is, takes transitions on the frame tick, and consumes the trigger a transition used. A trigger
// no transition wants stays set until one does, or until ResetTrigger. The backend poses the
// object from the state and its normalised time; headless only the state machine runs.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/animator_controller.h"
#include "engine/scene/component.h"

namespace engine {

class Animator : public Component {
 public:
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  // Starts in the controller's first state, with no trigger set.
  void SetController(std::shared_ptr<const AnimatorController> controller);

  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  bool IsTriggerSet(std::string_view trigger) const;

  // Jumps to a state ("close" or "Base Layer.close") at a normalised time (0 start, 1 end).
  // Layer -1 or 0 is the one layer there is. An unknown state is logged and ignored.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);

  // Empty without a controller.
  const std::string& currentStateName() const;
  bool IsInState(std::string_view state) const;
  // How far through the current state: 1 per pass; keeps growing on a looping state.
  float normalizedTime() const { return normalizedTime_; }
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

 protected:
  void OnTick() override;

 private:
  bool TakeTriggeredTransition();
  bool TakeExitTransition();
  void Enter(int state, float normalizedTime);

  std::shared_ptr<const AnimatorController> controller_;
  int state_ = -1;
  float normalizedTime_ = 0.0f;
  float speed_ = 1.0f;
  std::vector<std::string> triggers_;
};

}  // namespace engine
