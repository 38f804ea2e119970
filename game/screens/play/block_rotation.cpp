/*
 * Turns drags into rotation of the cube holder. OnStart finds or makes the holder and pivots, sets
 * the rest orientation and subscribes to a pan recogniser; from then on Pan scales the movement
 * into degrees and Rotate applies them if play allows it. SetRotation is the absolute counterpart:
 * it places the holder outright and returns both pivots to a neutral pose.
 */
#include "game/screens/play/block_rotation.h"

#include "engine/input/gestures.h"
#include "engine/input/pan_gesture_recognizer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/game_time.h"
#include "game/block/game_block.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/rules/hearing.h"
#include "game/screens/play/zoom_slider.h"
#include "game/screens/ui_manager.h"
#include "game/screens/windows/game_ui_window.h"

void BlockRotation::OnCreate() {
  restarts_ = Game::GameRestarted.Add(Hearing::GameRestarted::rotation, [this](Game* game) {
    const GameBlock* block = sceneObject().GetComponent<GameBlock>();
    // The event carries whichever game restarted, so a block that belongs to another game keeps
    // its orientation.
    if (block && game->gameBlock() == block) ResetRotation();
  });
}

void BlockRotation::OnStart() {
  EnsureHolderAndPivots();
  ResetRotation();
  // Only the newest block may be turned: the recognisers of earlier blocks go.
  engine::Gestures::RemoveAll();
  pan_ = std::make_shared<engine::PanGestureRecognizer>(kMinimumPanCentimeters);
  panSubscription_ = pan_->onRecognized.Add([this](glm::vec2 delta) { Pan(delta); });
  engine::Gestures::Add(pan_);
}

void BlockRotation::ResetRotation() {
  SetRotation(engine::Transform::FromEuler(kRestEulerAngles));
}

void BlockRotation::SetRotation(const glm::quat& rotation) {
  if (!EnsureHolderAndPivots()) return;
  GameBlock* block = sceneObject().GetComponent<GameBlock>();
  if (!block) {
    // With no GameBlock there is no turning centre to use: the holder is turned directly and the
    // pivots stay as they are.
    cubesHolder->SetRotation(rotation);
    return;
  }
  // The holder turns about the block's turning centre, and so do the pivots from here on.
  block->PlaceCubesHolder(glm::inverse(transform().rotation()) * rotation);
  // Drags leave the pivots turned, so they are set back to no local rotation; the next drag then
  // starts from axes aligned with this object.
  for (engine::Transform* pivot : {yaw, pitch}) {
    pivot->SetLocalPosition(block->turningCentre());
    pivot->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
}

void BlockRotation::Pan(glm::vec2 delta) {
  const float t = engine::Time::deltaTime();
  // With rotateSpeed 5, a delta of (20, 10) in a frame of 0.02 s gives a yaw of -2 degrees and a
  // pitch of 1 degree.
  Rotate(-(rotateSpeed * delta.x * t), delta.y * t * rotateSpeed);
}

void BlockRotation::Rotate(float yawRotation, float pitchRotation) {
  if (!RotationAllowed() || !EnsureHolderAndPivots()) return;
  // The holder has to be a child of a pivot while that pivot turns, or the turn would not carry
  // it. It ends up under the pitch pivot until the next call.
  cubesHolder->sceneObject().SetParent(&yaw->sceneObject(), true);
  yaw->Rotate(glm::vec3(0.0f, 1.0f, 0.0f), yawRotation, engine::Space::Self);
  cubesHolder->sceneObject().SetParent(&pitch->sceneObject(), true);
  pitch->Rotate(glm::vec3(1.0f, 0.0f, 0.0f), pitchRotation, engine::Space::Self);
}

// A missing game, slider or UI manager does not forbid turning; only a check that can be made and
// fails does.
bool BlockRotation::RotationAllowed() {
  const Game* game = Game::current();
  if (game && game->gameType() && game->gameType()->isFixed) return false;
  if (ZoomSlider::Instance() && ZoomSlider::zooming()) return false;
  if (UIManager::Instance() && UIManager::GetState() != UIManager::State::gameInProgress)
    return false;
  // A drag on a window's backdrop is the window's.
  if (GameUIWindow::AnyCovering()) return false;
  return true;
}

// Pointers that are already set are kept, so this is cheap to call before each use. No pivot is
// made while the holder is missing.
bool BlockRotation::EnsureHolderAndPivots() {
  if (!cubesHolder)
    if (const GameBlock* block = sceneObject().GetComponent<GameBlock>())
      cubesHolder = block->cubesHolder;
  if (!cubesHolder) return false;
  if (!yaw) yaw = MakePivot(kYawName);
  if (!pitch) pitch = MakePivot(kPitchName);
  return true;
}

engine::Transform* BlockRotation::MakePivot(const char* name) {
  if (engine::SceneObject* found = sceneObject().FindChild(name)) return &found->transform();
  // Placed at the turning centre by SetRotation.
  return &engine::SceneObject::Create(name, &sceneObject())->transform();
}
