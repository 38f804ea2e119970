/*
 * Each miss switches the object on and plays one sequence that scales it up while the label fades;
 * the sequence's end switches the object off again. The subscription is kept while the object is
 * inactive, which is how the next miss can wake it.
 */
#include "game/screens/play/missed_it_text.h"

#include <glm/glm.hpp>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/common/sound_effect_names.h"
#include "game/common/wiring.h"
#include "game/rules/match_it.h"

namespace {

constexpr glm::vec4 kShownColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kGoneColour{1.0f, 1.0f, 1.0f, 0.0f};

}  // namespace

void MissedItText::OnCreate() {
  label_ = sceneObject().GetComponent<engine::Text>();
  sceneObject().SetActive(false);
  missedIt_ = MatchIt::OnMissedIt.Add([this] { OnMissedIt(); });
}

void MissedItText::OnDestroy() {
  missedIt_.Reset();
}

void MissedItText::OnMissedIt() {
  sceneObject().SetActive(true);
  engine::Transform& t = transform();
  // A miss while the last flash still shows starts the flash over.
  engine::Tweens::Kill(&t);
  // Both scale and colour are put back by hand, since the last flash left the text large and
  // transparent.
  t.SetLocalScale(glm::vec3(0.0f));
  engine::Sequence sequence = engine::Tweens::CreateSequence();
  sequence.Insert(0, engine::Tweens::Scale(t, kGrownScale, kGrowDuration));
  if (engine::Text* label = label_.Get()) {
    engine::Tweens::Kill(label);
    label->SetColor(kShownColour);
    // The fade starts at 0.35 and lasts 0.65, so it ends at 1, together with the growth.
    sequence.Insert(kFadeStart, engine::Tweens::Color(*label, kGoneColour, kFadeDuration));
  }
  // The callback uses this component, hence the link to it.
  sequence.SetLink(this).OnComplete([this] { sceneObject().SetActive(false); });
  Wiring::PlaySound(SoundEffectNames::MatchItFailedSFX, 1);
}
