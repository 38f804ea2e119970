/*
 * Shows one design with its quantity and passes taps on to listeners. SetCube fills the slot;
 * while enabled, it also hears collection changes and redraws when its own design is named.
 */
#include "game/screens/compendium/compendium_slot.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/block/cube.h"
#include "game/collection/compendium.h"
#include "game/screens/compendium/compendium_ui.h"

namespace {

struct SlotTaps {
  engine::Event<CompendiumSlot, CompendiumSlot*> clicked;
};

}  // namespace

engine::Event<CompendiumSlot, CompendiumSlot*>& CompendiumSlot::OnClicked() {
  return engine::Runtime::Current().Get<SlotTaps>().clicked;
}

void CompendiumSlot::OnEnable() {
  collectionChanges_ = Compendium::CollectableAdded.Add([this](Cube* cube, int) {
    // Each enabled slot hears every change, so those about other designs are dropped here.
    if (!cube || cube != currentCube.Get()) return;
    collectedItem = Compendium::GetCollectedItem(*cube);
    RefreshQuantity();
  });
}

void CompendiumSlot::OnDisable() {
  collectionChanges_ = {};
}

void CompendiumSlot::SetCube(Cube* cube) {
  currentCube = cube;
  collectedItem = cube ? Compendium::GetCollectedItem(*cube) : std::nullopt;
  if (engine::Image* image = collectableImage.Get())
    image->SetSprite(cube ? cube->Icon() : engine::Sprite{});
  RefreshQuantity();
}

void CompendiumSlot::RefreshQuantity() {
  const Cube* cube = currentCube.Get();
  // Quantity decides the colour, not the record: a design sold out keeps its record but turns
  // grey.
  const int quantity = cube ? Compendium::GetCollectedQty(*cube) : 0;
  if (engine::Text* label = qtyText.Get()) label->SetText(std::to_string(quantity));
  // An empty material name takes the grey off again.
  if (engine::Image* image = collectableImage.Get())
    image->SetMaterial(quantity > 0 ? std::string() : std::string(CompendiumUI::UIGrayScale()));
}

void CompendiumSlot::OnButtonClicked() {
  UIButton::OnButtonClicked();
  OnClicked().Raise(this);
}
