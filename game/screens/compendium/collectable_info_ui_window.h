#pragma once
// The window of one design, opened by a tap on its slot in the compendium (not for a design of
// a locked family): the design large, the date it was first collected, the quantity held, the
// collection bonus it gives, its prices in coins and fragments, and buying one more or selling
// every one held. A purchase the balances do not cover is refused with the insufficient-funds
// window over this one; a sale pays the full price of every unit held.

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/instance_slot.h"
#include "engine/scene/object.h"
#include "game/screens/windows/game_ui_window.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class CompendiumSlot;
class Cube;

class CollectableInfoUIWindow : public GameUIWindow {
 public:
  static CollectableInfoUIWindow*& Instance() {
    return engine::InstanceOf<CollectableInfoUIWindow>();
  }

  engine::Ref<engine::Image> collectableImage;
  // The tile behind the design, in its family's quality colour.
  engine::Ref<engine::Image> collectableBacking;
  engine::Ref<engine::Text> designNameText;
  engine::Ref<engine::Text> familyNameText;
  engine::Ref<engine::Text> dateCollectedText;
  engine::Ref<engine::Text> amountCollectedText;
  engine::Ref<engine::Text> bonusPercentText;
  engine::Ref<engine::Text> coinsCostLabel;
  engine::Ref<engine::Text> fragmentsCostLabel;
  engine::Ref<engine::Text> coinsCostText;
  engine::Ref<engine::Text> fragmentsCostText;
  engine::Ref<engine::Button> sellButton;
  engine::Ref<CompendiumSlot> currentSlot;

  // A percentage in its shortest form ("2.5%", "10%").
  static std::string PercentText(float percent);

  void CompendiumSlot_OnClicked(CompendiumSlot* slot);
  void Buy();
  void Sell();
  void Close();
  // Its close.
  void Back() override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  Cube* currentCube() const;

  engine::Subscription slotClicks_;
};
