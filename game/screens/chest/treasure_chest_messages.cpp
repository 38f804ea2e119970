/*
 * Turns a static call into an animated line on screen. The call finds the live component through
 * its instance slot and does nothing without one; the currency calls build their text first. Show
 * then measures how far the message may swell and queues pop-in, swell and fade in one sequence,
 * whose completion puts the colour back and hides the object.
 */
#include "game/screens/chest/treasure_chest_messages.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

namespace {

void Deactivate(const engine::Ref<engine::SceneObject>& message) {
  if (engine::SceneObject* object = message.Get()) object->SetActive(false);
}

}  // namespace

std::string TreasureChestMessages::Found(int count, const char* what) {
  std::string line(kFoundFormat);
  const std::string number = std::to_string(count);
  // Both markers must stay in kFoundFormat: replace throws std::out_of_range when find returns
  // npos. The 3 is the length of a marker.
  line.replace(line.find("{0}"), 3, number);
  line.replace(line.find("{1}"), 3, what);
  return line;
}

// Divides the room on each side of the pivot by the box's extent on that side, and the tightest
// side wins. A 200 by 40 box centred in a 540 by 960 parent gives 270 / 100 = 2.7 across and 480 /
// 20 = 24 up, so it may grow to 2.7.
float TreasureChestMessages::GrowWithin(const engine::SceneObject& message) {
  const engine::SceneObject* parent = message.parent();
  const auto* rect = message.GetComponent<engine::RectTransform>();
  if (!parent || !rect) return 1.0f;
  const engine::UiFrame room = engine::UiLayout::FrameOf(*parent);
  const engine::UiFrame own = engine::UiLayout::FrameOf(message);
  // The box grows about its pivot; its size at scale 1 is its rect, in the parent's units.
  const glm::vec2 onScreen = own.ToScreen(own.rect.min + own.rect.size * rect->pivot());
  const glm::vec2 pivot = (onScreen - room.origin) / room.scale;
  const glm::vec2 below = rect->rect().size * rect->pivot();
  const glm::vec2 above = rect->rect().size - below;
  // A pivot on the box's edge leaves no extent on that side to divide by.
  if (below.x <= 0 || below.y <= 0 || above.x <= 0 || above.y <= 0) return 1.0f;
  const glm::vec2 low = (pivot - room.rect.min) / below;
  const glm::vec2 high = (room.rect.max() - pivot) / above;
  const float fit = std::min({low.x, low.y, high.x, high.y});
  // A box already past an edge gives less than 1 and is held at 1 rather than shrunk.
  return std::clamp(fit, 1.0f, kGoScale);
}

void TreasureChestMessages::OnCreate() {
  instance() = this;
  Deactivate(collectable);
  Deactivate(fragments);
  Deactivate(coins);
}

void TreasureChestMessages::OnDestroy() {
  if (instance() == this) instance() = nullptr;
}

void TreasureChestMessages::ShowDiscovered() {
  if (TreasureChestMessages* live = instance()) live->Show(live->collectable.Get(), nullptr);
}

void TreasureChestMessages::ShowFragments(int fragmentsCount) {
  TreasureChestMessages* live = instance();
  if (!live) return;
  const std::string line = Found(fragmentsCount, kFragmentsName);
  live->Show(live->fragments.Get(), &line);
}

void TreasureChestMessages::ShowCoin(int coinsCount) {
  TreasureChestMessages* live = instance();
  if (!live) return;
  const std::string line = Found(coinsCount, kCoinsName);
  live->Show(live->coins.Get(), &line);
}

void TreasureChestMessages::Show(engine::SceneObject* message, const std::string* label) {
  if (!message) return;
  trans = message;
  text = message->GetComponentInChildren<engine::Text>(true);
  if (text && label) text->SetText(*label);
  const glm::vec4 colour = text ? text->color() : glm::vec4(1.0f);
  engine::Transform& t = message->transform();
  engine::Tweens::Kill(&t);
  t.SetLocalScale(glm::vec3(1.0f));
  const float grow = GrowWithin(*message);
  t.SetLocalScale(glm::vec3(0.0f));
  message->SetActive(true);
  engine::Sequence sequence = engine::Tweens::CreateSequence();
  sequence.Insert(0, engine::Tweens::Scale(t, 1.0f, kPopDuration).SetEase(engine::Ease::OutBack));
  sequence.Insert(kStayUntil, engine::Tweens::Scale(t, grow, kGoDuration));
  if (text) {
    engine::Tweens::Kill(text);
    sequence.Insert(kStayUntil,
                    engine::Tweens::Color(*text, glm::vec4(glm::vec3(colour), 0.0f), kGoDuration));
  }
  // The callback needs its own copy, because a later Show can repoint the member before this
  // sequence completes.
  engine::Text* faded = text;
  sequence.SetLink(this).OnComplete([message, faded, colour] {
    if (faded) faded->SetColor(colour);
    message->SetActive(false);
  });
}
