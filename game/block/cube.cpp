#include "game/block/cube.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/box_collider.h"
#include "engine/random/random.h"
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
  engine::Tweens::MoveLocal(t, endPosition, duration).SetEase(ease);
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
