#pragma once
// Turns the block while the player drags across it. A pan moves the cube holder between two
// pivots, `yaw` (turned about its own vertical axis) and `pitch` (about its own horizontal
// axis), so that each turn happens about that pivot's axis whatever the holder's orientation.
// The block turns only while the pan delivers movement: there is no inertia.
//
// The component sits on the game block's scene object. Pivots the block template does not
// give are made at start as children "Yaw" and "Pitch"; every SetRotation (a reset included)
// puts them at the block's turning centre, so the block turns about its own centre.

#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class PanGestureRecognizer;
class Transform;
}  // namespace engine

class BlockRotation : public engine::Component {
 public:
  static constexpr const char* kYawName = "Yaw";
  static constexpr const char* kPitchName = "Pitch";
  // How far a press must travel before it turns the block rather than tapping a cube.
  static constexpr float kMinimumPanCentimeters = 0.5f;
  static constexpr glm::vec3 kRestEulerAngles{320.0f, 38.3f, 269.95f};

  engine::Transform* yaw = nullptr;
  engine::Transform* pitch = nullptr;
  float rotateSpeed = 5;
  engine::Transform* cubesHolder = nullptr;

  // Back to the rest orientation, as at the start of every game.
  void ResetRotation();
  // Degrees about the yaw pivot's y axis, then about the pitch pivot's x axis; ignored with fixed
  // rotation, while the zoom slider is held and outside play.
  void Rotate(float yawRotation, float pitchRotation);
  void SetRotation(const glm::quat& rotation);

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void Pan(glm::vec2 delta);
  // The holder and the pivots, found or made; false when the block has no holder.
  bool EnsureHolderAndPivots();
  engine::Transform* MakePivot(const char* name);
  static bool RotationAllowed();

  std::shared_ptr<engine::PanGestureRecognizer> pan_;
  engine::Subscription panSubscription_;
  // A restart of this block's game turns it back to rest.
  engine::Subscription restarts_;
};
