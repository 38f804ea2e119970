/*
 * Plays a chest's show as a chain of awaited steps, with each kind of reward plugged in through
 * GetReward and OnHidden. Show keeps the animator and the chest's scale in members that the later
 * steps read, so those steps rely on Show having run first. With a model to raise, the waits and
 * tweens add up to 0.5 + 1 + 0.5 + 1 + 3 + 0.5 = 6.5 seconds.
 */
#include "game/screens/chest/treasure_chest_reward.h"
#include "game/common/sound_effect_names.h"

#include "engine/random/random.h"
#include "engine/render/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "game/block/cube.h"
#include "game/block/cubes_collection.h"
#include "game/collection/compendium.h"
#include "game/common/task_host.h"
#include "game/common/wiring.h"
#include "game/economy/bank.h"
#include "game/rules/game.h"
#include "game/screens/chest/treasure_chest_messages.h"
#include "game/screens/rotater.h"

namespace {

constexpr const char* kClosedPose = "Base Layer.close";
constexpr float kClosedPoseTime = 0.999f;
constexpr const char* kOpenTrigger = "Open";
constexpr const char* kCloseTrigger = "Close";

}  // namespace

void TreasureChestReward::OnCreate() {
  if (model) startScale = model->localScale();
  sceneObject().SetActive(false);
}

engine::Task TreasureChestReward::Show(engine::Animator* treasureChest) {
  chestAnim = treasureChest;
  if (!chestAnim) co_return;
  engine::SceneObject& chest = chestAnim->sceneObject();
  chest.SetActive(true);
  chestAnim->Play(kClosedPose, 0, kClosedPoseTime);
  // Read before the scale is zeroed, since both ExpandChest and HideChest return to this value.
  defaultChestScale = chest.transform().localScale();
  chest.transform().SetLocalScale(glm::vec3(0.0f));
  co_await TaskHost::GetWait(kFirstWait);
  co_await TaskHost::StartCR(ExpandChest());
  co_await TaskHost::GetWait(kBeforeRewardWait);
  co_await TaskHost::StartCR(ShowReward());
  co_await TaskHost::GetWait(kRewardShownWait);
  // Not awaited, so the reward shrinks alongside the chest; both take chestHideDuration.
  HideReward();
  co_await TaskHost::StartCR(HideChest());
}

engine::Task TreasureChestReward::ExpandChest() {
  engine::Transform& chest = chestAnim->transform();
  chest.SetLocalScale(glm::vec3(0.0f));
  const engine::Tween grow = engine::Tweens::Scale(chest, defaultChestScale.x, chestExpandDuration)
                                 .SetEase(engine::Ease::OutBounce);
  co_await grow.WaitForCompletion();
}

engine::Task TreasureChestReward::ShowReward() {
  // Has to come before the model is tested: CollectableReward assigns it only in this call, and
  // leaves it null when no cube could be had.
  GetReward();
  // So that a new collectable, or the new balance, also reaches the cloud copy.
  Compendium::SaveCompendiumData(true);
  chestAnim->SetTrigger(kOpenTrigger);
  Wiring::PlaySound(SoundEffectNames::ShowRewardSFX, 1);
  sceneObject().SetActive(true);
  if (!model) co_return;
  model->SetLocalPosition(glm::vec3(0.0f));
  const engine::Tween rise = engine::Tweens::MoveLocalY(*model, kRewardRise, rewardShowDuration)
                                 .SetEase(engine::Ease::OutBounce);
  co_await rise.WaitForCompletion();
}

void TreasureChestReward::HideReward() {
  if (!model) return;
  engine::Tweens::Scale(*model, 0.0f, chestHideDuration)
      .SetEase(engine::Ease::InBack)
      .SetLink(this)
      .OnComplete([this] {
        if (model) {
          model->SetLocalPosition(glm::vec3(0.0f));
          model->SetLocalScale(startScale);
        }
        sceneObject().SetActive(false);
        // Comes last because CollectableReward uses it to replace startScale with the cube's own
        // scale and to clear model.
        OnHidden();
      });
}

engine::Task TreasureChestReward::HideChest() {
  engine::SceneObject& chest = chestAnim->sceneObject();
  chestAnim->SetTrigger(kCloseTrigger);
  chest.transform().SetLocalScale(defaultChestScale);
  const engine::Tween shrink = engine::Tweens::Scale(chest.transform(), 0.0f, chestHideDuration)
                                   .SetEase(engine::Ease::InBack);
  co_await shrink.WaitForCompletion();
  // Full size again as it is hidden, because the next Show reads its default scale from here.
  chest.transform().SetLocalScale(defaultChestScale);
  chest.SetActive(false);
}

void FragmentsReward::GetReward() {
  const Game* game = Game::current();
  if (!game) return;
  // One local feeds both the bank and the message, so the amount named is the amount added.
  const int amount = game->GetFragmentsRewardAmount();
  Bank::AddFragments(amount, true);
  TreasureChestMessages::ShowFragments(amount);
}

void CoinsReward::GetReward() {
  const Game* game = Game::current();
  if (!game) return;
  const int amount = game->GetCoinsRewardAmount();
  Bank::AddCoins(amount, true);
  TreasureChestMessages::ShowCoin(amount);
}

// Leaves startScale alone, as GetReward supplies both the model and its scale.
void CollectableReward::OnCreate() {
  sceneObject().SetActive(false);
}

void CollectableReward::GetReward() {
  CubesCollection* collection = CubesCollection::Instance();
  const int count = static_cast<int>(CubesCollection::cubes().size());
  if (!collection || count == 0) return;
  cube_ = collection->ActivateSingleCube(engine::Random::Range(0, count), &transform());
  if (!cube_) return;
  Game::ResetCubeMaterial(*cube_);
  Compendium::AddItem(*cube_, 1);
  model = &cube_->transform();
  // The cube is borrowed, so its own scale is kept for OnHidden before the show's 0.18 replaces
  // it.
  defaultScale = model->localScale();
  startScale = glm::vec3(kModelScale);
  model->SetLocalScale(startScale);
  cube_->sceneObject().AddComponent<Rotater>();
  TreasureChestMessages::ShowDiscovered();
}

// Undoes what GetReward did to the cube before the pool gets it back: the scale first, while model
// still points at it, then the Rotater. Clearing both pointers keeps a later show that draws
// nothing from moving a pooled cube.
void CollectableReward::OnHidden() {
  if (!cube_) return;
  model->SetLocalScale(defaultScale);
  if (auto* spin = cube_->sceneObject().GetComponent<Rotater>()) engine::Destroy(spin);
  if (CubesCollection* collection = CubesCollection::Instance()) collection->ReturnToPool(cube_);
  cube_ = nullptr;
  model = nullptr;
}
