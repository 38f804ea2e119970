/*
 * Keeps the runtime's list of enabled canvases and derives a canvas's scale from its outermost
 * canvas. Enabling adds a raw pointer and disabling erases it, so both callbacks must run in pairs
 * for Live() to stay right.
 */
#include "engine/ui/canvas.h"

#include "engine/app/screen.h"
#include "engine/core/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_scaler.h"

namespace engine {
namespace {

// The live canvases of the runtime.
struct LiveCanvases {
  std::vector<Canvas*> canvases;
};

std::vector<Canvas*>& Registry() {
  return Runtime::Current().Get<LiveCanvases>().canvases;
}

}  // namespace

const std::vector<Canvas*>& Canvas::Live() {
  return Registry();
}

void Canvas::OnEnable() {
  Registry().push_back(this);
}

void Canvas::OnDisable() {
  std::erase(Registry(), this);
}

const Canvas& Canvas::rootCanvas() const {
  const Canvas* root = this;
  // Climbs to the top without stopping: each canvas found overwrites the last, leaving the
  // outermost.
  for (const SceneObject* o = sceneObject().parent(); o; o = o->parent())
    if (const Canvas* c = o->GetComponent<Canvas>()) root = c;
  return *root;
}

float Canvas::scaleFactor() const {
  const Canvas& root = rootCanvas();
  const CanvasScaler* scaler = root.sceneObject().GetComponent<CanvasScaler>();
  // A disabled scaler counts as none.
  if (!scaler || !scaler->enabled()) return 1.0f;
  return scaler->ScaleFactorFor(Screen::size());
}

}  // namespace engine
