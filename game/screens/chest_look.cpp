/*
 * Polls the animator on each tick and calls SetActive only when the glow's state differs.
 */
#include "game/screens/chest_look.h"

#include "engine/render/animator.h"
#include "engine/scene/scene_object.h"

void ChestLook::OnTick() {
  if (!animator || !glow) return;
  const bool open = animator->IsInState(kOpenState);
  if (glow->activeSelf() != open) glow->SetActive(open);
}
