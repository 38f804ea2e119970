#include "engine/ui/canvas.h"

#include "engine/app/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_scaler.h"

namespace engine {

const Canvas& Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (const SceneObject* o = sceneObject().parent(); o; o = o->parent())
    if (const Canvas* c = o->GetComponent<Canvas>()) root = c;
  return *root;
}

float Canvas::scaleFactor() const {
  const Canvas& root = rootCanvas();
  const CanvasScaler* scaler = root.sceneObject().GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1.0f;
  return scaler->ScaleFactorFor(
      {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

}  // namespace engine
