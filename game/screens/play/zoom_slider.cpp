/*
 * Carries the zoom between three places: the preference store, the slider and the game's block. A
 * created or restarted game takes the stored value through the slider to its block, and a tick
 * takes the slider's value to the block while the pointer is held. Static methods reach the
 * component through Instance(), which OnCreate claims and OnDestroy clears only if it is still its
 * own. The held flag lives in the current Runtime, so static callers can read it without a
 * component.
 */
#include "game/screens/play/zoom_slider.h"

#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "game/block/game_block.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"

namespace {

struct SliderHold {
  bool zooming = false;
};

}  // namespace

bool& ZoomSlider::zooming() {
  return engine::Runtime::Current().Get<SliderHold>().zooming;
}

// With no current game, or a game without a type, the key is the suffix alone.
std::string ZoomSlider::prefsKey() const {
  const Game* game = Game::current();
  const GameType* type = game ? game->gameType() : nullptr;
  std::string key = type ? type->leaderboardID() : std::string();
  key += kPrefsKeySuffix;
  return key;
}

void ZoomSlider::LoadZoomValue() {
  ZoomSlider* zoom = Instance();
  if (!zoom) return;
  engine::Slider* live = zoom->FindSlider();
  if (!live) return;
  live->SetValue(engine::PreferenceStore::GetFloat(zoom->prefsKey(), kDefaultValue));
}

float ZoomSlider::value() {
  ZoomSlider* zoom = Instance();
  engine::Slider* live = zoom ? zoom->FindSlider() : nullptr;
  return live ? live->value() : kDefaultValue;
}

void ZoomSlider::OnCreate() {
  Instance() = this;
  slider = sceneObject().GetComponent<engine::Slider>();
  // Only the slider in the Instance() slot answers, so one that a later slider replaced leaves the
  // block alone.
  created_ = Game::GameCreated.Add([this](Game*) {
    if (Instance() == this) ZoomTheNewBlock();
  });
  restarted_ = Game::GameRestarted.Add([this](Game*) {
    if (Instance() == this) ZoomTheNewBlock();
  });
}

// Loads before it reads value(), so the block gets what the slider holds after SetValue, or
// kDefaultValue when there is no slider.
void ZoomSlider::ZoomTheNewBlock() {
  LoadZoomValue();
  const Game* game = Game::current();
  if (GameBlock* block = game ? game->gameBlock() : nullptr) block->SetZoom(value());
}

engine::Slider* ZoomSlider::FindSlider() {
  // The slider may be added to the object after this component.
  if (!slider) slider = sceneObject().GetComponent<engine::Slider>();
  return slider;
}

void ZoomSlider::OnPointerDown(const engine::PointerEventData&) {
  zooming() = true;
}

void ZoomSlider::OnPointerUp(const engine::PointerEventData&) {
  zooming() = false;
  StoreValue();
}

void ZoomSlider::StoreValue() {
  const engine::Slider* live = FindSlider();
  if (!live) return;
  engine::PreferenceStore::SetFloat(prefsKey(), live->value());
  engine::PreferenceStore::Flush();
}

void ZoomSlider::OnTick() {
  if (!zooming()) return;
  const engine::Slider* live = FindSlider();
  if (!live || live->value() == prevValue) return;
  Game* game = Game::current();
  GameBlock* block = game ? game->gameBlock() : nullptr;
  // Returning before prevValue is set means a move made while there is no block is tried again
  // next tick.
  if (!block) return;
  block->SetZoom(live->value());
  prevValue = live->value();
}

void ZoomSlider::OnDisable() {
  // A slider hidden while held never hears its release; without this the block would stay
  // unturnable and the position unsaved.
  if (!zooming()) return;
  zooming() = false;
  StoreValue();
}

void ZoomSlider::OnDestroy() {
  if (Instance() == this) Instance() = nullptr;
}
