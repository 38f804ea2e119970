/*
 * Applies the scene's tween limits when the component is created.
 */
#include "game/common/tween_settings_manager.h"

#include "engine/tween/tweens.h"

void TweenSettingsManager::OnCreate() {
  engine::Tweens::SetCapacity(maxTweens, maxSequences);
}
