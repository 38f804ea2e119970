#pragma once
// What a treasure chest holds, and the chest's show: it pops up, opens, the reward's model
// rises out of it while a message names the reward, and everything shrinks away again. The
// reward itself is granted as the chest opens (GetReward, one per kind of reward).

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/tasks/task.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class TreasureChestReward : public engine::Component {
 public:
  static constexpr float chestExpandDuration = 1.0f;
  static constexpr float chestHideDuration = 0.5f;
  static constexpr float rewardShowDuration = 1.0f;
  static constexpr float kFirstWait = 0.5f;
  static constexpr float kBeforeRewardWait = 0.5f;
  static constexpr float kRewardShownWait = 3.0f;
  static constexpr float kRewardRise = 0.25f;

  // The reward's visible model; a collectable sets its own when it is drawn.
  engine::Transform* model = nullptr;
  glm::vec3 startScale{1.0f};
  engine::Animator* chestAnim = nullptr;
  glm::vec3 defaultChestScale{1.0f};

  // The whole show of `treasureChest`, one step after another; ends when the chest is gone.
  engine::Task Show(engine::Animator* treasureChest);
  engine::Task ExpandChest();
  engine::Task HideChest();
  engine::Task ShowReward();
  void HideReward();

  virtual void GetReward() = 0;
  virtual void OnHidden() {}

 protected:
  void OnCreate() override;
};

class FragmentsReward : public TreasureChestReward {
 public:
  void GetReward() override;
};

class CoinsReward : public TreasureChestReward {
 public:
  void GetReward() override;
};

// A design out of the catalogue, taken from the pool for the show and added to the collection.
class CollectableReward : public TreasureChestReward {
 public:
  static constexpr float kModelScale = 0.18f;

  glm::vec3 defaultScale{1.0f};

  void GetReward() override;
  void OnHidden() override;

 protected:
  void OnCreate() override;

 private:
  class Cube* cube_ = nullptr;
};
