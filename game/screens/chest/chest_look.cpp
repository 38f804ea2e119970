/*
 * Polls the animator on each tick and assigns a sprite only when the open state flips; the glow is
 * corrected whenever it disagrees.
 */
#include "game/screens/chest/chest_look.h"

#include "engine/render/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

void ChestLook::OnTick() {
  if (!animator) return;
  const bool open = animator->IsInState(kOpenState);
  if (glow && glow->activeSelf() != open) glow->SetActive(open);
  if (!picture || open == shownOpen_) return;
  shownOpen_ = open;
  picture->SetSprite(open ? openSprite : closedSprite);
}
