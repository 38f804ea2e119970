/*
 * Decides, when the window shows, between leaving at once for the game-over choices and playing
 * the chest's sound and show. The show runs as a task, so DoShowActions does not wait for its end.
 * Each route ends in Leave, which hides the window before changing the state.
 */
#include "game/screens/chest/treasure_chest_game_window.h"
#include "game/common/sound_effect_names.h"

#include "engine/random/random.h"
#include "engine/render/animator.h"
#include "engine/scene/scene_object.h"
#include "game/common/task_host.h"
#include "game/common/wiring.h"
#include "game/rules/game.h"
#include "game/screens/chest/treasure_chest_reward.h"
#include "game/screens/ui_manager.h"

namespace {}  // namespace

void TreasureChestGameWindow::OnCreate() {
  if (!attachedSceneObjects.empty() && attachedSceneObjects.front())
    chestAnim = attachedSceneObjects.front()->GetComponent<engine::Animator>();
  GameUIWindow::OnCreate();
  Instance() = this;
  UIManager::SetStateScreen(UIManager::State::treasureChest, this);
}

void TreasureChestGameWindow::OnDestroy() {
  // Another window may already hold the slot, so only its own entry is cleared.
  if (Instance() == this) Instance() = nullptr;
}

TreasureChestReward* TreasureChestGameWindow::SelectReward() {
  return fragmentsReward.Get();
}

void TreasureChestGameWindow::DoShowActions(std::function<void()> callback) {
  GameUIWindow::DoShowActions(std::move(callback));
  Game* game = Game::current();
  if (!game) {
    Leave();
    return;
  }
  // Counts 0 to 4 still roll; at 5 the block is skipped, so a pending forceShow stays set for a
  // later showing.
  if (game->gamesSinceLastReward <= kMaxGamesWithoutReward) {
    const float roll = forceShow ? 0.0f : engine::Random::Range(0.0f, 1.0f);
    forceShow = false;
    // At a frequency of 0.25 a roll of 0.6 leaves, while the forced roll of 0 stays.
    if (roll > game->GetTreasureChestFrequency()) {
      ++game->gamesSinceLastReward;
      Leave();
      return;
    }
  }
  Wiring::PlaySound(SoundEffectNames::TreasureChestSFX, kTreasureVolume);
  game->gamesSinceLastReward = 0;
  StartTask(ChainedActions());
}

engine::Task TreasureChestGameWindow::ChainedActions() {
  if (TreasureChestReward* reward = SelectReward()) co_await reward->Show(chestAnim);
  co_await TaskHost::GetWait(kAfterShowWait);
  Leave();
}

void TreasureChestGameWindow::Leave() {
  UIManager::HideUI(this);
  UIManager::SetState(UIManager::State::gameOverChoices);
}
