#pragma once
// The line that names a chest's reward: it pops in, stays four seconds, then swells and fades
// away. It swells up to kGoScale, but never past the window's edges: a message that would reach
// them stops growing where it would touch them. One authored message object per kind of reward.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/instance_slot.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class TreasureChestMessages : public engine::Component {
 public:
  static TreasureChestMessages*& instance() { return engine::InstanceOf<TreasureChestMessages>(); }
  static constexpr const char* kFoundFormat = "Found {0} {1}";
  // What the collection calls its two currencies until it names them itself.
  static constexpr const char* kFragmentsName = "Fragments";
  static constexpr const char* kCoinsName = "Coins";
  static constexpr float kPopDuration = 1;
  static constexpr float kStayUntil = 4;
  static constexpr float kGoDuration = 1;
  static constexpr float kGoScale = 10;

  engine::Ref<engine::SceneObject> collectable;
  engine::Ref<engine::SceneObject> fragments;
  engine::Ref<engine::SceneObject> coins;
  // The message showing, and its label.
  engine::SceneObject* trans = nullptr;
  engine::Text* text = nullptr;

  static void ShowDiscovered();
  static void ShowFragments(int fragmentsCount);
  static void ShowCoin(int coinsCount);

  // The largest scale at which `message`'s box, grown about its centre, stays inside its parent's
  // (the window's); 1 when it has no box or it already fills the window.
  static float GrowWithin(const engine::SceneObject& message);
  // "Found 12 Fragments".
  static std::string Found(int count, const char* what);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Show(engine::SceneObject* message, const std::string* label);
};
