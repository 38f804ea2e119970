/*
 * Plays one combo text as a single tween sequence: a pop to full size, a rise and a fade, started
 * together or nearly so. When the sequence completes the object is switched off, and that is how
 * the pool knows it can be used again.
 */
#include "game/screens/play/combo_text.h"

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"

namespace {

constexpr glm::vec3 kStartPosition{0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kStartColour{1.0f};
constexpr glm::vec4 kEndColour{0.0f, 1.0f, 0.0f, 0.0f};

}  // namespace

void ComboText::OnCreate() {
  if (!textTMP) textTMP = sceneObject().GetComponent<engine::Text>();
  // Has to be read before the first Animate, which sets the scale to zero. The x scale then serves
  // for the pop on all axes.
  defaultScale = transform().localScale().x;
}

void ComboText::SetText(const std::string& builder) {
  if (textTMP) textTMP->SetText(builder);
}

void ComboText::Animate(float duration) {
  engine::Transform& t = transform();
  engine::Tweens::Kill(&t);
  t.SetLocalPosition(kStartPosition);
  t.SetLocalScale(glm::vec3(0.0f));
  engine::Sequence sequence = engine::Tweens::CreateSequence().SetEase(engine::Ease::Linear);
  sequence.Insert(0, engine::Tweens::MoveLocalY(t, kRise, duration).SetRelative());
  sequence.Insert(
      0, engine::Tweens::Scale(t, defaultScale, duration * 0.5f).SetEase(engine::Ease::OutBounce));
  if (textTMP) {
    engine::Tweens::Kill(textTMP);
    textTMP->SetColor(kStartColour);
    // With the default 1.5 s, the pop ends at 0.75 s and the rise at 1.5 s, while the fade runs
    // from 0.25 s to 1.75 s; the item is therefore given back at 1.75 s.
    sequence.Insert(kFadeStart, engine::Tweens::Color(*textTMP, kEndColour, duration));
  }
  // The item's own end of display: the pool may lend it out again.
  sequence.SetLink(this).OnComplete([this] { ReturnToPool(); });
}

void ComboText::ReturnToPool() {
  sceneObject().SetActive(false);
}
