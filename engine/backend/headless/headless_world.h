#pragma once
// The runtime with no window: tests and simulations drive the frame themselves at a fixed
// frame time, and play the player's part through the same pointer path a real pointer takes.

#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/world.h"

namespace engine {

class SceneObject;

class HeadlessWorld : public World {
 public:
  static constexpr float kDefaultFrameTime = 1.0f / 60.0f;

  explicit HeadlessWorld(float frameTime = kDefaultFrameTime);

  float frameTime() const { return frameTime_; }
  // One frame of `frameTime` seconds.
  void Step() { Tick(frameTime_); }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
  // Frames of `frameTime` until at least `seconds` of unscaled time have passed.
  void RunFor(float seconds);

  // The pretend display (pixels); the interface lays itself out against it.
  void SetScreenSize(int width, int height);

  // Pointer events at screen pixels (origin bottom-left), each delivered in a frame of its
  // own, as a player's hand would spread them.
  void PointerDown(glm::vec2 position, int pointerId = 0);
  void PointerMove(glm::vec2 position, int pointerId = 0);
  void PointerUp(glm::vec2 position, int pointerId = 0);
  // Press, then release at the same point: two frames.
  void Click(glm::vec2 position, int pointerId = 0);
  // Press at `from`, `steps` moves in even steps ending at `to`, release at `to`: steps + 2
  // frames.
  void Drag(glm::vec2 from, glm::vec2 to, int steps, int pointerId = 0);

  // Where a player would tap `object`: the centre of its interface rectangle, or for a 3D
  // object with a BoxCollider the centre of the box as the main camera sees it. Nothing when
  // it is neither, or when a 3D object is off screen or no camera looks at it.
  static std::optional<glm::vec2> TapPointOf(const SceneObject& object);
  // Clicks the object named `name` where a player would. False, with a warning naming the
  // reason and nothing clicked, when no such object exists, it is inactive, it has no tap point
  // or something else (covering it) would take the press there.
  bool ClickByName(std::string_view name);

 private:
  float frameTime_;
};

}  // namespace engine
