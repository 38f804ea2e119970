/*
 * Places the parts only when the window's shape differs from the one last arranged, so the call on
 * every tick is cheap.
 */
#include "game/screens/shape_arrangement.h"

#include "engine/app/screen.h"
#include "engine/scene/scene_object.h"

void ShapeArrangement::OnCreate() {
  Arrange();
}

void ShapeArrangement::OnEnable() {
  Arrange();
}

void ShapeArrangement::OnTick() {
  Arrange();
}

void ShapeArrangement::Arrange() {
  const bool landscape = IsLandscape(engine::Screen::size());
  // Empty until the first call, and an empty optional equals neither true nor false, so that call
  // places the parts.
  if (arrangedLandscape_ == landscape) return;
  arrangedLandscape_ = landscape;
  for (const Part& part : parts)
    if (engine::SceneObject* object = part.object.Get())
      LayoutKit::Place(object, landscape ? part.landscape : part.portrait);
}
