/*
 * Shows a floating text and plays a sound when a points game reports a combo. Init builds the
 * manager and fills its pool with switched-off texts; the combo subscription lasts while the
 * component is enabled. An item's active flag is the sole record of whether it is in use:
 * GetComboText switches it on, and the end of its animation switches it off.
 */
#include "game/screens/play/combo_text_manager.h"

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "game/common/sound_effect_names.h"
#include "game/common/wiring.h"
#include "game/rules/points_game.h"
#include "game/screens/play/combo_text.h"
#include "game/screens/time_display.h"

namespace {

constexpr std::size_t kTextBuilderCapacity = 20;

}  // namespace

void ComboTextManager::Init(engine::SceneObject* parent) {
  engine::SceneObject* object = engine::SceneObject::Create(kObjectName, parent);
  auto* manager = object->AddComponent<ComboTextManager>();
  Instance() = manager;
  // The template name must be in place before the loop below, because AddItem instantiates from
  // it.
  manager->itemTemplate = kTemplateName;
  manager->textBuilder.reserve(kTextBuilderCapacity);
  // Room for 20 entries, so the pool can double before the vector has to reallocate.
  manager->poolItems.reserve(kInitialPoolSize * 2);
  for (int i = 0; i < kInitialPoolSize; ++i) manager->AddItem();
}

void ComboTextManager::OnEnable() {
  comboAchieved_ = PointsGame::OnComboAchieved.Add([this](int comboCount) {
    GetComboText(comboCount);
    Wiring::PlaySound(SoundEffectNames::ComboAchievedSFX, 1);
  });
}

void ComboTextManager::OnDisable() {
  comboAchieved_.Reset();
}

void ComboTextManager::OnDestroy() {
  if (Instance() == this) Instance() = nullptr;
}

ComboText* ComboTextManager::AddItem() {
  engine::SceneObject* object = engine::Resources::Instantiate(itemTemplate, &sceneObject());
  ComboText* item = object ? object->GetComponent<ComboText>() : nullptr;
  if (!item) {
    engine::Log::Error("The template " + itemTemplate + " makes no combo text");
    return nullptr;
  }
  // A new item starts out free; GetComboText switches on the one it hands out.
  object->SetActive(false);
  poolItems.emplace_back(item);
  return item;
}

ComboText* ComboTextManager::GetComboText(int comboCount) {
  // The buffer is a member, so its storage is reused from combo to combo. A count of 3 ends up as
  // "3 x Combo!".
  TimeDisplay::SetNumber(textBuilder, comboCount);
  textBuilder.append(comboTextString);

  ComboText* item = nullptr;
  for (const auto& entry : poolItems) {
    ComboText* candidate = entry.Get();
    // The reference can come back null, and such an entry is passed over rather than reused.
    if (candidate && !candidate->sceneObject().activeSelf()) {
      item = candidate;
      break;
    }
  }
  if (!item) item = AddItem();
  // Reached when no text was free and the template failed to make one. The combo then goes without
  // a text, but the event handler still plays the sound.
  if (!item) return nullptr;
  item->sceneObject().SetActive(true);
  item->transform().SetLocalPosition(defaultLocalPosition);
  item->SetText(textBuilder);
  item->Animate(ComboText::kDefaultDuration);
  return item;
}

void ComboTextManager::ReturnCombText(ComboText& item) {
  item.sceneObject().SetActive(false);
}
