/*
 * Shows a short animated line for a chest's reward, one scene object per kind. The static calls go
 * through `instance` and do nothing while there is none. They build the text with Found and hand
 * it to Show, which runs the animation and switches the object off at the end.
 */
#include "game/screens/treasure_chest_messages.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"

TreasureChestMessages* TreasureChestMessages::instance = nullptr;

namespace {

void Deactivate(const engine::Ref<engine::SceneObject>& message) {
  if (engine::SceneObject* object = message.Get()) object->SetActive(false);
}

}  // namespace

// Fills the marks one after the other: 8 and "Fragments" turn "Found {0} {1}" into "Found 8 {1}",
// then "Found 8 Fragments". Both marks must be in the format, since replace throws when find
// fails.
std::string TreasureChestMessages::Found(int count, const char* what) {
  std::string line(kFoundFormat);
  const std::string number = std::to_string(count);
  line.replace(line.find("{0}"), 3, number);
  line.replace(line.find("{1}"), 3, what);
  return line;
}

void TreasureChestMessages::OnCreate() {
  instance = this;
  Deactivate(collectable);
  Deactivate(fragments);
  Deactivate(coins);
}

void TreasureChestMessages::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void TreasureChestMessages::ShowDiscovered() {
  if (instance) instance->Show(instance->collectable.Get(), nullptr);
}

void TreasureChestMessages::ShowFragments(int fragmentsCount) {
  if (!instance) return;
  const std::string line = Found(fragmentsCount, kFragmentsName);
  instance->Show(instance->fragments.Get(), &line);
}

void TreasureChestMessages::ShowCoin(int coinsCount) {
  if (!instance) return;
  const std::string line = Found(coinsCount, kCoinsName);
  instance->Show(instance->coins.Get(), &line);
}

// A null `label` keeps the text the object already has, as ShowDiscovered wants.
void TreasureChestMessages::Show(engine::SceneObject* message, const std::string* label) {
  if (!message) return;
  trans = message;
  text = message->GetComponentInChildren<engine::Text>(true);
  if (text && label) text->SetText(*label);
  // Kept so that the fade can be undone when the message is switched off.
  const glm::vec4 colour = text ? text->color() : glm::vec4(1.0f);
  engine::Transform& t = message->transform();
  engine::Tweens::Kill(&t);
  // Set to zero before the object is activated, so it does not appear at full size first.
  t.SetLocalScale(glm::vec3(0.0f));
  message->SetActive(true);
  engine::Sequence sequence = engine::Tweens::CreateSequence();
  sequence.Insert(0, engine::Tweens::Scale(t, 1.0f, kPopDuration).SetEase(engine::Ease::OutBack));
  // The pop takes the first second, the message holds until 4, then grows to scale 10 while fading
  // and is gone at 5.
  sequence.Insert(kStayUntil, engine::Tweens::Scale(t, kGoScale, kGoDuration));
  if (text) {
    engine::Tweens::Kill(text);
    sequence.Insert(kStayUntil,
                    engine::Tweens::Color(*text, glm::vec4(glm::vec3(colour), 0.0f), kGoDuration));
  }
  // The callback gets its own copies because a later Show overwrites `trans` and `text`.
  engine::Text* faded = text;
  sequence.SetLink(this).OnComplete([message, faded, colour] {
    if (faded) faded->SetColor(colour);
    message->SetActive(false);
  });
}
