#pragma once
// How much of an object the camera's near plane lets the player see. Zooming brings the block
// so near that the near plane cuts through its outer cubes; a cut cube would show as a hollow
// shell the tap passes through (picking rays start at the near plane), so instead a cube fades
// out as it comes within `kFadeDepth` of the plane and is gone before the plane reaches it.
// Drawing and picking both ask here, so a cube is tappable exactly while it is drawn at least
// half opaque, and a cube drawn solid is never cut.

#include <glm/glm.hpp>

namespace engine {

class BoxCollider;
class Camera;

class NearCut {
 public:
  // World units in front of the near plane over which a cube fades out.
  static constexpr float kFadeDepth = 0.6f;
  // Drawn less opaque than this, a box no longer takes taps.
  static constexpr float kPickableOpacity = 0.5f;

  // 1 while the box (centre and size in the object's space, mapped by `localToWorld`) lies
  // wholly beyond the near plane by kFadeDepth or more; 0 once any of it reaches the plane.
  static float Visibility(const Camera& camera, const glm::mat4& localToWorld, glm::vec3 center,
                          glm::vec3 size);
  // The same for a collider's box, as a tap sees it.
  static float Visibility(const Camera& camera, const BoxCollider& collider);
  static bool IsPickable(const Camera& camera, const BoxCollider& collider) {
    return Opacity(Visibility(camera, collider)) >= kPickableOpacity;
  }
  // The opacity a box of this visibility is drawn with: eased, and thinning fast, so that a
  // cube about to be cut (large, right before the eye) is a light ghost and not a veil.
  static float Opacity(float visibility);
};

}  // namespace engine
