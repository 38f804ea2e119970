#pragma once
// The authored state machine of an animated object, shared by every Animator that plays it: named
// states on one layer and the transitions between them. A transition is taken when its trigger
// is set (from its state, or from any state), or, without a trigger, when its state has played
// to `exitTime` (normalised: 1 = once through).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds for one pass
  bool loop = false;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index
  int to = 0;
  std::string trigger;    // empty: leaves when `from` reaches exitTime
  float exitTime = 1.0f;  // a state that does not loop stops at 1, so no later than that
};

class AnimatorController {
 public:
  static constexpr std::string_view kDefaultLayerName = "Base Layer";

  explicit AnimatorController(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  const std::string& layerName() const { return layerName_; }
  void SetLayerName(std::string name) { layerName_ = std::move(name); }

  // The first state added is where an Animator starts. Returns the state's index.
  int AddState(std::string name, float length = 1.0f, bool loop = false);
  // Transitions by state name; an unknown name is logged and the transition left out.
  // `from` empty means from any state.
  bool AddTransition(std::string_view from, std::string_view to, std::string trigger,
                     float exitTime = 1.0f);

  // A state by its name or by "<layer name>.<state name>"; -1 when there is none.
  int FindState(std::string_view name) const;
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }

 private:
  std::string name_;
  std::string layerName_{kDefaultLayerName};
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
};

}  // namespace engine
