#pragma once
// The treasure chest after a game. It first rolls whether a chest comes this time (always after
// five games without one, and when the extra treasure video asks); a chest pops up, opens and
// pays its reward into the bank, and the game goes on to the game-over choices.

#include <functional>

#include "engine/core/instance_slot.h"
#include "engine/scene/object.h"
#include "engine/tasks/task.h"
#include "game/screens/windows/game_ui_window.h"

namespace engine {
class Animator;
}
class TreasureChestReward;
class CollectableReward;
class CoinsReward;
class FragmentsReward;

class TreasureChestGameWindow : public GameUIWindow {
 public:
  static TreasureChestGameWindow*& Instance() {
    return engine::InstanceOf<TreasureChestGameWindow>();
  }
  // Games without a chest after which the next one is shown whatever the roll.
  static constexpr int kMaxGamesWithoutReward = 4;
  static constexpr float kTreasureVolume = 0.25f;
  static constexpr float kAfterShowWait = 0.5f;

  engine::Ref<CollectableReward> collectableReward;
  engine::Ref<CoinsReward> coinsReward;
  engine::Ref<FragmentsReward> fragmentsReward;
  // Set by the extra treasure video: the next chest comes without a roll.
  bool forceShow = false;
  // The chest, the first of the attached objects.
  engine::Animator* chestAnim = nullptr;

  void DoShowActions(std::function<void()> callback) override;
  TreasureChestReward* SelectReward();
  // Nothing: the chest's show leads on to the game-over choices by itself, and cutting it
  // short could cost the reward it pays on the way.
  void Back() override {}

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Task ChainedActions();
  void Leave();
};
