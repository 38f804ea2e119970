/*
 * Lets callers start the flash without holding the image: the static Show finds the one OnCreate
 * registered, and Flash fades its group and plays the sound.
 */
#include "game/collection/collection_bonus_image.h"

#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "game/common/sound_effect_names.h"
#include "game/common/wiring.h"

void CollectionBonusImage::OnCreate() {
  instance() = this;
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0);
}

void CollectionBonusImage::OnDestroy() {
  if (instance() == this) instance() = nullptr;
}

void CollectionBonusImage::Show() {
  if (CollectionBonusImage* live = instance()) live->Flash();
}

void CollectionBonusImage::Flash() {
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) return;
  // Fades still running on the group are stopped first, or they and the new sequence would both
  // drive its alpha.
  engine::Tweens::Kill(group);
  engine::Tweens::CreateSequence()
      .Append(engine::Tweens::Fade(*group, 1, kFadeInDuration))
      .Append(engine::Tweens::Fade(*group, 0, kFadeOutDuration))
      .SetEase(engine::Ease::Linear);
  Wiring::PlaySound(SoundEffectNames::CollectionBonusSFX, 1);
}
