#include "game/block/cube.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/box_collider.h"
#include "engine/random/random.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "game/block/cubes_collection.h"
#include "game/block/family.h"

namespace {

constexpr float kFullScale = 1.0f;
constexpr float kPulseScale = 1.25f;
constexpr float kPulseHalfPeriod = 0.5f;
constexpr float kHalfTurnDegrees = 180;
constexpr float kFullTurnDegrees = 360;
constexpr glm::vec3 kTurnAxis{0.0f, 1.0f, 0.0f};
constexpr float kTwoPi = 6.28318530718f;

// The screen's horizontal in `parent`'s space: a sway along it reads as a shake from any side
// the block is turned to.
glm::vec3 ScreenSideways(const engine::Transform* parent) {
  const engine::Camera* camera = engine::Camera::main();
  const glm::vec3 world = camera ? camera->transform().right() : glm::vec3(1.0f, 0.0f, 0.0f);
  const glm::vec3 local = parent ? glm::inverse(parent->rotation()) * world : world;
  const float length = glm::length(local);
  return length > 0.0f ? local / length : glm::vec3(1.0f, 0.0f, 0.0f);
}

}  // namespace

int Cube::textureIndex() const {
  return familyMemberIndex + family->index * Family::kSlotsPerFamily;
}

engine::Sprite Cube::Icon() const {
  const auto& sprites = CubesCollection::CubeSprites();
  const int index = textureIndex();
  return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[index] : engine::Sprite{};
}

float Cube::scoreBonus() const {
  return static_cast<float>(familyMemberIndex % 12) * 8.0f + 120.0f;
}

int Cube::CoinCost() const {
  return static_cast<int>(family->coinCostMultiplier *
                          static_cast<float>(familyMemberIndex * 50 + 200));
}

int Cube::FragmentCost() const {
  const float multiplier = family->fragmentCostMultiplier;
  const int factor = multiplier == 1.0f ? static_cast<int>(multiplier)
                                        : static_cast<int>(static_cast<double>(multiplier) * 1.5);
  return (familyMemberIndex * 2 + 2) * factor;
}

bool Cube::Matches(const Cube& otherCube) const {
  return family && otherCube.family && family->familyName == otherCube.family->familyName &&
         familyMemberIndex == otherCube.familyMemberIndex;
}

void Cube::OnCreate() {
  if (!sceneObject().GetComponent<engine::BoxCollider>())
    sceneObject().AddComponent<engine::BoxCollider>();
}

void Cube::StartPulse() {
  // A cube chosen while it still flies in is full size at once, and the pulse starts from full
  // size whenever it is started: a tween reads its start value when it starts.
  assembleScale_.Kill(true);
  pulse_.Kill();
  transform().SetLocalScale(glm::vec3(kFullScale));
  pulse_ = engine::Tweens::Scale(transform(), kPulseScale, kPulseHalfPeriod)
               .SetEase(engine::Ease::Linear)
               .SetLoops(-1, engine::LoopType::Yoyo)
               .SetLink(this);
}

void Cube::StopPulse() {
  pulse_.Kill();
  // A cube at rest in a block always has its full size.
  transform().SetLocalScale(glm::vec3(kFullScale));
}

void Cube::DoAssembleAnimation(float duration, engine::Ease ease) {
  engine::Transform& t = transform();
  const glm::vec3 endPosition = t.localPosition();
  t.SetLocalPosition(engine::Random::OnUnitSphere() * kAssembleRadius);
  t.SetLocalScale(glm::vec3(0.0f));
  t.SetLocalRotation(engine::Random::Rotation());
  // The layout has just placed the cube: a shake's resting place is no longer its place.
  shake_.Kill();
  SetFlash(1.0f);
  assembleMove_ = engine::Tweens::MoveLocal(t, endPosition, duration).SetEase(ease);
  assembleScale_ = engine::Tweens::Scale(t, kFullScale, duration).SetEase(ease);
  assembleTurn_ = engine::Tweens::RotateLocal(t, glm::vec3(0.0f), duration).SetEase(ease);
  turn_.Kill();
  turnDegrees_ = turnTarget_ = 0;
}

void Cube::TurnOver() {
  // The fly-in's own turn would fight this one for the rotation.
  assembleTurn_.Kill(true);
  turn_.Kill();
  turnTarget_ += kHalfTurnDegrees;
  turn_ = engine::Tweens::To([this] { return turnDegrees_; },
                             [this](float degrees) { SetTurnDegrees(degrees); }, turnTarget_,
                             kTurnDuration)
              .SetEase(engine::Ease::OutQuad)
              .SetLink(this)
              .OnComplete([this] {
                // Whole turns leave no trace, so the angles stay small however long the play.
                turnTarget_ = std::fmod(turnTarget_, kFullTurnDegrees);
                SetTurnDegrees(turnTarget_);
              });
}

void Cube::StopTurning() {
  turn_.Kill();
  turnDegrees_ = turnTarget_ = 0;
  transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Cube::SetTurnDegrees(float degrees) {
  turnDegrees_ = degrees;
  transform().SetLocalRotation(glm::angleAxis(glm::radians(degrees), kTurnAxis));
}

void Cube::Shake() {
  if (!shake_.IsActive()) {
    assembleMove_.Kill(true);
    shakeRest_ = transform().localPosition();
  }
  shake_.Kill();
  shakeProgress_ = 0;
  // Keyed by the transform, so that finishing the transform's tweens finishes the shake too,
  // which leaves the cube at rest.
  shake_ = engine::Tweens::To([this] { return shakeProgress_; },
                              [this](float progress) { SetShakeProgress(progress); }, 1.0f,
                              kShakeDuration)
               .SetEase(engine::Ease::Linear)
               .SetTarget(&transform())
               .SetLink(this);
}

void Cube::StopShaking() {
  if (!shake_.IsActive()) return;
  shake_.Kill();
  SetShakeProgress(1.0f);
}

void Cube::SetShakeProgress(float progress) {
  shakeProgress_ = progress;
  SetFlash(progress);
  const float sway =
      kShakeAmplitude * std::sin(progress * kShakeSwings * kTwoPi) * (1.0f - progress);
  engine::Transform& t = transform();
  t.SetLocalPosition(shakeRest_ + ScreenSideways(t.parent()) * sway);
}

void Cube::SetFlash(float progress) {
  auto* look = sceneObject().GetComponent<engine::MeshRenderer>();
  if (!look) return;
  // At its strongest at once, fading with the sway.
  look->SetOverlay(glm::vec4(kFlashColor, kFlashStrength * (1.0f - progress)));
}

void Cube::Disintegrate() {
  Disintegrating.Raise(this);
}

void Cube::OnPointerDown(const engine::PointerEventData& eventData) {
  startMousePos = eventData.position;
}

void Cube::OnPointerUp(const engine::PointerEventData& eventData) {
  // A press that turned the block was the player's drag, however short.
  if (eventData.gestureRecognized) return;
  if (glm::distance(eventData.position, startMousePos) < kTapSlop) ReportTap();
}

void Cube::ReportTap() {
  OnClicked.Raise(this);
}
