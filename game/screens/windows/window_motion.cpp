/*
 * Moves a window's card in and out with scale and fade tweens, and keeps it small enough for its
 * parent. Enabling and Reopen both lead to Enter, while Close plays the exit and then hands
 * control back through its callback. Both directions scale relative to `fitted_`, and the
 * `entering_` and `closing_` flags keep the tick from touching the scale while a tween owns it.
 */
#include "game/screens/windows/window_motion.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"

// The tighter axis decides, and the scale never exceeds 1. A 600 x 400 card in a 500 x 800 parent
// has 452 x 752 of room, so it gets 452 / 600, about 0.75. Without a parent, a rect or a positive
// size there is nothing to divide by, and it stays at 1.
float WindowMotion::FitScale() const {
  const engine::SceneObject* parent = sceneObject().parent();
  const auto* rect = sceneObject().GetComponent<engine::RectTransform>();
  if (!parent || !rect) return 1.0f;
  const glm::vec2 room = engine::UiLayout::FrameOf(*parent).rect.size - glm::vec2(2 * kMargin);
  const glm::vec2 size = rect->rect().size;
  if (size.x <= 0 || size.y <= 0 || room.x <= 0 || room.y <= 0) return 1.0f;
  return std::min({1.0f, room.x / size.x, room.y / size.y});
}

void WindowMotion::OnEnable() {
  Enter(false);
}

void WindowMotion::OnDisable() {
  closing_ = false;
  closed_ = nullptr;
}

void WindowMotion::Reopen() {
  if (!closing_) return;
  closing_ = false;
  closed_ = nullptr;
  Enter(true);
}

void WindowMotion::Close(std::function<void()> closed) {
  if (!group) group = sceneObject().GetComponentInParent<engine::CanvasGroup>();
  closing_ = true;
  entering_ = false;
  closed_ = std::move(closed);
  engine::Tweens::Kill(&transform());
  engine::Tweens::Scale(transform(), fitted_ * kStartScale, kCloseDuration)
      .SetEase(engine::Ease::InBack)
      .SetLink(this)
      .OnComplete([this] {
        if (!closing_) return;
        closing_ = false;
        // Moved out first: hiding the window disables this component, which drops it.
        const std::function<void()> done = std::move(closed_);
        closed_ = nullptr;
        if (done) done();
      });
  if (!group) return;
  engine::Tweens::Kill(group);
  engine::Tweens::Fade(*group, 0.0f, kCloseDuration);
}

void WindowMotion::Enter(bool fromWhereItStands) {
  if (!group) group = sceneObject().GetComponentInParent<engine::CanvasGroup>();
  fitted_ = FitScale();
  entering_ = true;
  engine::Tweens::Kill(&transform());
  // An exit stopped half-way turns round from where it stands, without a jump.
  if (!fromWhereItStands) transform().SetLocalScale(glm::vec3(fitted_ * kStartScale));
  engine::Tweens::Scale(transform(), fitted_, kDuration)
      .SetEase(engine::Ease::OutBack)
      .SetLink(this)
      .OnComplete([this] { entering_ = false; });
  if (!group) return;
  engine::Tweens::Kill(group);
  if (!fromWhereItStands) group->SetAlpha(0.0f);
  engine::Tweens::Fade(*group, 1.0f, kFadeDuration);
}

void WindowMotion::OnTick() {
  // Refitting now would overwrite the tween's scale. A resize in the meantime is not lost:
  // `fitted_` keeps the old value, so the first tick after the entrance sees the difference.
  if (entering_ || closing_) return;
  const float fit = FitScale();
  if (fit == fitted_) return;
  fitted_ = fit;
  transform().SetLocalScale(glm::vec3(fitted_));
}
