/*
 * Shows a paid bonus on a panel that slides in, waits and slides out again. The reward event fills
 * in the texts and rows and asks UIManager to show the window; DoShowActions sets the leaving time
 * and starts the entry. OnTick watches that time and starts the exit, whose completion hides the
 * window. A tap or Back only moves the leaving time to now, so every way out goes through OnTick.
 */
#include "game/screens/menu/daily_bonus_ui_window.h"

#include <algorithm>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/scene_object.h"
#include "engine/time/game_time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/bonus_reward.h"
#include "game/economy/daily_bonus_manager.h"
#include "game/persistence/remote_config_manager.h"
#include "game/screens/interface_art.h"
#include "game/screens/ui_manager.h"

namespace {

constexpr std::size_t kBuilderCapacity = 32;

}  // namespace

void DailyBonusUIWindow::OnCreate() {
  GameUIWindow::OnCreate();
  Instance() = this;
  builder_.reserve(kBuilderCapacity);
  rewardAvailable_ = DailyBonusManager::OnRewardAvailable.Add(
      [this](const BonusReward& reward) { DailyBonusManager_OnRewardAvailable(reward); });
}

void DailyBonusUIWindow::OnDestroy() {
  // The handler captures this window, so the subscription has to end with it.
  rewardAvailable_.Reset();
  // Cleared only if still ours, as a newer window may have taken the slot.
  if (Instance() == this) Instance() = nullptr;
}

void DailyBonusUIWindow::OnEnable() {
  // Parks the panel out of view on the first enabling only; later entries start from where it was
  // left.
  if (placed_) return;
  placed_ = true;
  PlacePanel(hideAnchorY);
}

void DailyBonusUIWindow::DailyBonusManager_OnRewardAvailable(const BonusReward& reward) {
  if (engine::Image* image = rewardImage.Get())
    image->SetSprite(InterfaceArt::Get(reward.rewardIcon));
  if (engine::Text* level = rewardLevelText.Get()) {
    builder_ = kRewardLevelPrefix;
    builder_ += std::to_string(reward.bonusLevel);
    // A capped level 7 reads "Reward Level 7+".
    if (reward.maxedOut) builder_ += '+';
    level->SetText(builder_);
  }
  ShowRows(reward.awardedCoins, reward.awardedFragments);
  UIManager::ShowUI(this);
}

// Rows close up to the left: with 0 coins and 5 fragments the coins row is hidden and the
// fragments take rowSlotX[0]; with both paid they take slots 0 and 1.
void DailyBonusUIWindow::ShowRows(int coins, int fragments) {
  std::size_t slot = 0;
  const auto show = [&](engine::SceneObject* row, engine::Text* label, int amount) {
    if (!row) return;
    row->SetActive(amount > 0);
    if (amount <= 0) return;
    if (label) label->SetText(std::to_string(amount));
    if (auto* rect = row->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition(
          {rowSlotX[std::min(slot, rowSlotX.size() - 1)], rect->anchoredPosition().y});
    ++slot;
  };
  show(coinsReward.Get(), coinsRewardText.Get(), coins);
  show(fragmentsReward.Get(), fragmentsRewardText.Get(), fragments);
}

void DailyBonusUIWindow::DoShowActions(std::function<void()> callback) {
  hiding = false;
  // Counted from the start of the entry, so the slide's half second is part of the wait.
  hideTime = engine::Time::time() + RemoteConfigManager::settings().BonusRewardHideTime;
  if (callback) callback();
  SlideTo(showAnchorY, false);
}

void DailyBonusUIWindow::OnTick() {
  // The flag keeps the exit from being restarted on each tick.
  if (hiding || engine::Time::time() < hideTime) return;
  hiding = true;
  // Ends an entry still under way, so the exit starts from the full shown height.
  PlacePanel(showAnchorY);
  SlideTo(hideAnchorY, true);
}

void DailyBonusUIWindow::OnPointerClick(const engine::PointerEventData&) {
  hideTime = engine::Time::time();
}

void DailyBonusUIWindow::PlacePanel(float anchoredY) {
  engine::RectTransform* panel = window.Get();
  if (!panel) return;
  // A slide left running would overwrite the height set next.
  engine::Tweens::Kill(panel);
  panel->SetAnchoredPosition({panel->anchoredPosition().x, anchoredY});
}

void DailyBonusUIWindow::SlideTo(float anchoredY, bool leaving) {
  engine::RectTransform* panel = window.Get();
  if (!panel) return;
  engine::Tweens::Kill(panel);
  // The tween's callbacks outlive this call, so they look the panel up through a Ref and cope with
  // null.
  const engine::Ref<engine::RectTransform> target(panel);
  engine::Tween slide = engine::Tweens::To(
                            [target] {
                              const engine::RectTransform* p = target.Get();
                              return p ? p->anchoredPosition().y : 0.0f;
                            },
                            [target](float y) {
                              if (engine::RectTransform* p = target.Get())
                                p->SetAnchoredPosition({p->anchoredPosition().x, y});
                            },
                            anchoredY, kSlideDuration)
                            .SetEase(leaving ? engine::Ease::InBack : engine::Ease::OutBack)
                            .SetTarget(panel)
                            .SetLink(this);
  if (leaving) slide.OnComplete([this] { UIManager::HideUI(this); });
}

void DailyBonusUIWindow::Back() {
  OnPointerClick(engine::PointerEventData{});
}
