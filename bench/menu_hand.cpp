/*
 * Walks menus by sending synthetic pointer events and running the caller's frames, with an empty
 * string meaning success.
 */
#include "bench/menu_hand.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_layout.h"

namespace bench {

std::string TapControl(engine::sdl::WindowRuntime& runtime, const char* name,
                       const std::function<void()>& frame) {
  engine::SceneObject* object = engine::World::Current().Find(name);
  if (!object || !object->activeInHierarchy()) return std::string(name) + " is not shown";
  // Measured once, before any frame runs: the release reuses this point, and the object is not
  // touched again.
  const glm::vec2 at = engine::UiLayout::ScreenRectOf(*object).center();
  runtime.synthetic().Pointer(engine::PointerAction::Press, at);
  frame();
  runtime.synthetic().Pointer(engine::PointerAction::Release, at);
  frame();
  return {};
}

std::string WaitForState(UIManager::State state, int mostFrames,
                         const std::function<void()>& frame) {
  for (int i = 0; UIManager::GetState() != state; ++i) {
    // The loop tests the state first, so with mostFrames 2 a state reached in the second frame
    // still succeeds.
    if (i == mostFrames)
      return "the state " + std::to_string(static_cast<int>(state)) + " never came";
    frame();
  }
  return {};
}

}  // namespace bench
