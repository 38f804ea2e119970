/*
 * Turns typed calls into requests to TweenSystem, which owns the pools and does the work. A call
 * that starts a tween names the property, the object to write to, the id whose destruction ends
 * the tween, and the end value packed into a vec4. Single numbers travel in x, and unused
 * components are zero. The remaining calls pass straight through, so no state is kept here.
 */
#include "engine/tween/tweens.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

// The lifetime is the id of the transform's scene object, while graphics and canvas groups pass
// their own component id.
Tween OnTransform(TweenProperty property, Transform& transform, const glm::vec4& end,
                  float duration) {
  return TweenSystem::StartTween(property, &transform, transform.sceneObject().id(), end, duration);
}

}  // namespace

Tween Tweens::Move(Transform& transform, const glm::vec3& position, float duration) {
  return OnTransform(TweenProperty::Position, transform, glm::vec4(position, 0.0f), duration);
}

Tween Tweens::MoveLocal(Transform& transform, const glm::vec3& localPosition, float duration) {
  return OnTransform(TweenProperty::LocalPosition, transform, glm::vec4(localPosition, 0.0f),
                     duration);
}

Tween Tweens::MoveLocalY(Transform& transform, float localY, float duration) {
  // The height goes into x, not y, like other single values; whatever applies this property has to
  // read it from there.
  return OnTransform(TweenProperty::LocalY, transform, glm::vec4(localY, 0.0f, 0.0f, 0.0f),
                     duration);
}

Tween Tweens::Scale(Transform& transform, float uniformScale, float duration) {
  return Scale(transform, glm::vec3(uniformScale), duration);
}

Tween Tweens::Scale(Transform& transform, const glm::vec3& scale, float duration) {
  return OnTransform(TweenProperty::LocalScale, transform, glm::vec4(scale, 0.0f), duration);
}

Tween Tweens::RotateLocal(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
  // Converted here, so the tween blends between two rotations rather than three angles. The
  // components are stored as x, y, z, w, although glm's four-value quaternion constructor takes w
  // first.
  const glm::quat q = Transform::FromEuler(eulerDegrees);
  return OnTransform(TweenProperty::LocalRotation, transform, glm::vec4(q.x, q.y, q.z, q.w),
                     duration);
}

Tween Tweens::Color(Graphic& graphic, const glm::vec4& color, float duration) {
  return TweenSystem::StartTween(TweenProperty::GraphicColor, &graphic, graphic.id(), color,
                                 duration);
}

Tween Tweens::Fade(Graphic& graphic, float alpha, float duration) {
  return TweenSystem::StartTween(TweenProperty::GraphicAlpha, &graphic, graphic.id(),
                                 glm::vec4(alpha, 0.0f, 0.0f, 0.0f), duration);
}

Tween Tweens::Fade(CanvasGroup& group, float alpha, float duration) {
  return TweenSystem::StartTween(TweenProperty::GroupAlpha, &group, group.id(),
                                 glm::vec4(alpha, 0.0f, 0.0f, 0.0f), duration);
}

Tween Tweens::ToFloat(FloatGetter getter, FloatSetter setter, float endValue, float duration) {
  // There is no object and no lifetime, so without SetLink no scene object's destruction ends this
  // tween.
  const Tween tween = TweenSystem::StartTween(TweenProperty::Float, nullptr, {},
                                              glm::vec4(endValue, 0.0f, 0.0f, 0.0f), duration);
  // The functions can be added after the start because the getter is first read when the tween
  // begins. The record pointer is used at once and not kept, since a growing pool may move its
  // records.
  if (auto* r = TweenSystem::Find(tween)) {
    r->getter = std::move(getter);
    r->setter = std::move(setter);
  }
  return tween;
}

Sequence Tweens::CreateSequence() {
  return TweenSystem::StartSequence();
}

int Tweens::Kill(const void* target, bool complete) {
  return TweenSystem::KillTarget(target, complete);
}

void Tweens::KillAll() {
  TweenSystem::KillAll();
}

void Tweens::SetCapacity(int maxTweens, int maxSequences) {
  TweenSystem::SetCapacity(maxTweens, maxSequences);
}

int Tweens::ActiveTweenCount() {
  return TweenSystem::LiveTweens();
}

int Tweens::ActiveSequenceCount() {
  return TweenSystem::LiveSequences();
}

bool Tweens::AnyPlaying() {
  return TweenSystem::AnyPlaying();
}

}  // namespace engine
