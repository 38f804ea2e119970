#pragma once
// One design on the compendium's page: its picture, in colour while the player holds at least
// one and in grey otherwise, and the quantity held. It follows the collection while enabled,
// so a purchase or a sale shows at once without the page being drawn again. A tap tells
// OnClicked's listeners (the collectable window).

#include <optional>

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "game/collection/collected_item.h"
#include "game/screens/ui_button.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class Cube;

class CompendiumSlot : public UIButton {
 public:
  static engine::Event<CompendiumSlot, CompendiumSlot*>& OnClicked();

  engine::Ref<engine::Image> collectableImage;
  engine::Ref<engine::Text> qtyText;
  engine::Ref<Cube> currentCube;
  // The collection's record of the design shown, or none while it was never collected.
  std::optional<CollectedItem> collectedItem;

  void SetCube(Cube* cube);
  void OnButtonClicked() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshQuantity();

  engine::Subscription collectionChanges_;
};
