/*
 * Keeps an image and an optional label in step with a toggle. The toggle's event shows a flip at
 * once; each tick compares the toggle with what was last shown and applies only differences.
 */
#include "engine/ui/toggle_look.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

namespace {
constexpr float kDisabledAlpha = 0.4f;
}  // namespace

void ToggleLook::OnCreate() {
  if (!toggle) toggle = sceneObject().GetComponent<Toggle>();
  if (!image) image = sceneObject().GetComponent<Image>();
  if (toggle) changed_ = toggle->onValueChanged.Add([this](bool on) { Show(on); });
}

void ToggleLook::OnEnable() {
  if (toggle) Show(toggle->isOn());
}

void ToggleLook::OnTick() {
  // Changes made without notifying (and a sphere choice switched off) show too.
  if (!toggle) return;
  if (toggle->isOn() != shownOn_) Show(toggle->isOn());
  // The shown value starts out true, so a toggle disabled from the start fades on its first tick.
  if (toggle->interactable() != shownInteractable_) {
    shownInteractable_ = toggle->interactable();
    if (image) image->SetAlpha(shownInteractable_ ? 1.0f : kDisabledAlpha);
    if (label) label->SetAlpha(shownInteractable_ ? 1.0f : kDisabledAlpha);
  }
}

void ToggleLook::Show(bool on) {
  shownOn_ = on;
  if (image) image->SetSprite(on ? onSprite : offSprite);
  if (label) {
    // The label's alpha holds the disabled fade, which OnTick writes only when interactable
    // changes; taking the new colour's alpha would lose it.
    const float alpha = label->alpha();
    glm::vec4 colour = on ? onLabelColour : offLabelColour;
    colour.a = alpha;
    label->SetColor(colour);
  }
}

}  // namespace engine
