/*
 * Turns a box's depth beyond the camera's near plane into a visibility from 0 to 1, and that into
 * the opacity used for drawing and picking.
 */
#include "engine/render/near_cut.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

float NearCut::Visibility(const Camera& camera, const glm::mat4& localToWorld, glm::vec3 center,
                          glm::vec3 size) {
  const Transform& eye = camera.transform();
  const glm::vec3 forward = eye.forward();
  const glm::vec3 worldCenter = glm::vec3(localToWorld * glm::vec4(center, 1.0f));
  // The box's nearest point along the view axis: its centre's depth less the reach of its
  // three half edges towards the camera.
  float reach = 0.0f;
  // The matrix columns carry rotation and scale: a side of 1 scaled by 2 along the view reaches 1
  // towards the camera. The absolute values count whichever end points that way.
  for (int axis = 0; axis < 3; ++axis)
    reach +=
        std::fabs(glm::dot(glm::vec3(localToWorld[axis]), forward)) * std::fabs(size[axis]) * 0.5f;
  const float nearest = glm::dot(worldCenter - eye.position(), forward) - reach;
  return std::clamp((nearest - camera.nearClipPlane()) / kFadeDepth, 0.0f, 1.0f);
}

float NearCut::Visibility(const Camera& camera, const BoxCollider& collider) {
  return Visibility(camera, collider.transform().localToWorldMatrix(), collider.center(),
                    collider.size());
}

float NearCut::Opacity(float visibility) {
  const float v = std::clamp(visibility, 0.0f, 1.0f);
  const float eased = v * v * (3.0f - 2.0f * v);
  // Visibility 0.5 eases to 0.5 and squares to 0.25, so a half-faded box is already below
  // kPickableOpacity.
  return eased * eased;
}

}  // namespace engine
