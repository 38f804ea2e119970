/*
 * On a tick, gathers the boxes of the display parts that are set to show and hands the largest
 * rectangle they leave free to the main camera. The screen size and boxes last framed are kept,
 * and the search runs only when either differs from them.
 */
#include "game/screens/play/block_framing.h"

#include <span>

#include "engine/app/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"
#include "game/screens/play/free_rect.h"

engine::Rect BlockFraming::PlacedBox(const engine::SceneObject& part) {
  const engine::UiFrame own = engine::UiLayout::FrameOf(part);
  const engine::SceneObject* parent = part.parent();
  if (!parent) return own.ScreenRect();
  // The part's rectangle is in its parent's units: the parent's mapping leaves out its own scale.
  const engine::UiFrame placed = engine::UiLayout::FrameOf(*parent);
  return engine::Rect::FromMinMax(placed.ToScreen(own.rect.min), placed.ToScreen(own.rect.max()));
}

bool BlockFraming::SetToShow(const engine::SceneObject& part) {
  for (const engine::SceneObject* object = &part; object; object = object->parent()) {
    const auto* canvas = object->GetComponent<engine::Canvas>();
    // Returns before the root canvas's own active flag is read, which is why a hidden screen still
    // counts its parts.
    if (canvas && canvas->isRootCanvas()) return true;
    if (!object->activeSelf()) return false;
  }
  return true;
}

void BlockFraming::OnStart() {
  boxes_.reserve(displayParts.size());
  framedFor_.reserve(displayParts.size());
}

void BlockFraming::OnTick() {
  boxes_.clear();
  for (const auto& ref : displayParts)
    if (const engine::SceneObject* part = ref.Get(); part && SetToShow(*part))
      boxes_.push_back(PlacedBox(*part));
  const glm::vec2 screen = engine::Screen::size();
  if (screen == screenFramedFor_ && boxes_ == framedFor_) return;
  engine::Camera* camera = engine::Camera::main();
  // Nothing has been recorded yet, so the next tick tries again until there is a main camera.
  if (!camera) return;
  const engine::Rect room =
      LargestFreeRect(engine::Rect{glm::vec2(0.0f), screen}, std::span(boxes_));
  // Pixels become fractions of the screen: on a 1000 x 2000 screen, a room from (0, 300) to (1000,
  // 1700) gives (0, 0.15) to (1, 0.85).
  camera->SetFrame(room.min / screen, room.max() / screen);
  screenFramedFor_ = screen;
  framedFor_ = boxes_;
}
