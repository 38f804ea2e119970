#pragma once
// The panel that slides in from the top edge to show the day's bonus: its level ("Reward Level
// 3", with "+" once capped), the coins and the fragments paid (a row only for what was paid).
// It leaves by itself after the remote BonusRewardHideTime, or on the next frame after a tap.
// The screens beneath stay usable while it shows.

#include <array>
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/instance_slot.h"
#include "engine/scene/object.h"
#include "engine/scene/pointer_handlers.h"
#include "game/screens/windows/game_ui_window.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine
class BonusReward;

class DailyBonusUIWindow : public GameUIWindow, public engine::IPointerClickHandler {
 public:
  static DailyBonusUIWindow*& Instance() { return engine::InstanceOf<DailyBonusUIWindow>(); }
  static constexpr float kSlideDuration = 0.5f;
  static constexpr const char* kRewardLevelPrefix = "Reward Level ";

  // The sliding panel, pinned to the top edge; it moves between the two anchored heights.
  engine::Ref<engine::RectTransform> window;
  float showAnchorY = 0;
  float hideAnchorY = 0;
  engine::Ref<engine::Image> rewardImage;
  engine::Ref<engine::SceneObject> coinsReward;
  engine::Ref<engine::SceneObject> fragmentsReward;
  engine::Ref<engine::Text> rewardLevelText;
  engine::Ref<engine::Text> coinsRewardText;
  engine::Ref<engine::Text> fragmentsRewardText;
  // Where the rows shown stand, from the left: a single row takes the first place.
  std::array<float, 2> rowSlotX{};

  float hideTime = 0;
  bool hiding = false;

  bool disableOtherUIs() const override { return false; }

  void DailyBonusManager_OnRewardAvailable(const BonusReward& reward);
  void DoShowActions(std::function<void()> callback) override;
  void OnPointerClick(const engine::PointerEventData& eventData) override;
  // As a tap on the panel.
  void Back() override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnTick() override;
  void OnDestroy() override;

 private:
  void SlideTo(float anchoredY, bool leaving);
  void PlacePanel(float anchoredY);
  void ShowRows(int coins, int fragments);

  engine::Subscription rewardAvailable_;
  bool placed_ = false;
  std::string builder_;
};
