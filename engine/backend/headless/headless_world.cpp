/*
 * Turns pretend taps and drags into queued pointer events and runs one frame after each, so that
 * no two of them share a frame. Click and Drag are chains of PointerDown, PointerMove and
 * PointerUp, and ClickByName ends in the same chain once it has found the object, worked out a tap
 * point and checked who would take the press. The pointer queue, the screen size and the main
 * camera are reached through static calls, not held by the world.
 */
#include "engine/backend/headless/headless_world.h"

#include <cmath>
#include <string>

#include "engine/app/screen.h"
#include "engine/core/log.h"
#include "engine/input/pointer_input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_layout.h"

namespace engine {
namespace {

bool RefuseClick(std::string_view name, std::string_view reason) {
  Log::Warning("ClickByName(\"" + std::string(name) + "\"): " + std::string(reason));
  return false;
}

// The press at the tap point belongs to `object` when it lands on it, inside it, or on the
// object whose handlers it would reach.
bool TakesPressAt(const SceneObject& object, glm::vec2 point) {
  const SceneObject* hit = PointerInput::ObjectUnder(point);
  if (!hit) return false;
  if (hit == &object || hit->IsDescendantOf(&object)) return true;
  return PointerInput::PressTargetUnder(point) == &object;
}

}  // namespace

HeadlessWorld::HeadlessWorld(float frameTime) : frameTime_(frameTime) {
  PointerInput::Install();
}

// At 60 fps, 0.51 s is 30.6 frames and rounds up to 31, while 30.00001 stays at 30. Zero or
// negative seconds run no frame. `frameTime_` is the divisor, so it must be positive.
void HeadlessWorld::RunFor(float seconds) {
  // Rounded so that RunFor(0.5f) at 60 fps is exactly 30 frames despite float steps.
  const int frames = static_cast<int>(std::ceil(seconds / frameTime_ - 1e-4f));
  Steps(frames);
}

void HeadlessWorld::SetScreenSize(int width, int height) {
  Screen::SetSize(width, height);
}

void HeadlessWorld::PointerDown(glm::vec2 position, int pointerId) {
  PointerInput::QueuePress(position, pointerId);
  Step();
}

void HeadlessWorld::PointerMove(glm::vec2 position, int pointerId) {
  PointerInput::QueueMove(position, pointerId);
  Step();
}

void HeadlessWorld::PointerUp(glm::vec2 position, int pointerId) {
  PointerInput::QueueRelease(position, pointerId);
  Step();
}

void HeadlessWorld::Click(glm::vec2 position, int pointerId) {
  PointerDown(position, pointerId);
  PointerUp(position, pointerId);
}

void HeadlessWorld::Drag(glm::vec2 from, glm::vec2 to, int steps, int pointerId) {
  PointerDown(from, pointerId);
  // Starts at 1 because the press has already happened at `from`: 4 steps move to 0.25, 0.5, 0.75
  // and 1 of the way. With `steps` at 0 the loop, and so the division, is skipped.
  for (int i = 1; i <= steps; ++i)
    PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)),
                pointerId);
  PointerUp(to, pointerId);
}

std::optional<glm::vec2> HeadlessWorld::TapPointOf(const SceneObject& object) {
  // A canvas decides first, even for an object that also has a collider, and its centre is
  // returned without the on-screen test below.
  if (UiLayout::CanvasOf(object)) return UiLayout::ScreenRectOf(object).center();
  const BoxCollider* box = object.GetComponent<BoxCollider>();
  const Camera* camera = Camera::main();
  if (!box || !camera) return std::nullopt;
  const glm::vec3 screen =
      camera->WorldToScreenPoint(object.transform().TransformPoint(box->center()));
  const glm::vec2 size = Screen::size();
  const bool onScreen = screen.z > 0.0f && screen.x >= 0.0f && screen.y >= 0.0f &&
                        screen.x <= size.x && screen.y <= size.y;
  if (!onScreen) return std::nullopt;
  return glm::vec2(screen);
}

bool HeadlessWorld::ClickByName(std::string_view name) {
  const SceneObject* object = Find(name);
  if (!object) return RefuseClick(name, "no such object");
  if (!object->activeInHierarchy()) return RefuseClick(name, "inactive");
  const std::optional<glm::vec2> point = TapPointOf(*object);
  if (!point) return RefuseClick(name, "not on screen");
  // Click sends only a position, so without this test the press would go to whatever lies on top
  // and still be reported as a success.
  if (!TakesPressAt(*object, *point)) return RefuseClick(name, "covered by something else");
  Click(*point);
  return true;
}

}  // namespace engine
