#include "game/screens/screen_keys.h"

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/scene/object.h"
#include "engine/scene/pointer_handlers.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "game/screens/interface_style.h"
#include "game/screens/layout_kit.h"
#include "game/screens/ui_manager.h"
#include "game/screens/windows/game_ui_window.h"

namespace {

constexpr const char* kRingName = "FocusRing";

bool OnScreen(const engine::Selectable& control, const GameUI& screen) {
  return control.sceneObject().IsDescendantOf(&screen.sceneObject()) && control.IsInteractable();
}

// Does what a click on the control does: every click handler on its object hears it (the
// control, and the game's control that plays the click sound and acts).
void Press(engine::Selectable& control) {
  std::array<engine::IPointerClickHandler*, 8> handlers{};
  std::size_t count = 0;
  for (const auto& component : control.sceneObject().components())
    if (auto* handler = dynamic_cast<engine::IPointerClickHandler*>(component.get()))
      if (count < handlers.size()) handlers[count++] = handler;
  const engine::PointerEventData click{};
  for (std::size_t i = 0; i < count; ++i) handlers[i]->OnPointerClick(click);
}

void ShowRing(engine::Selectable& control, bool shown) {
  engine::SceneObject& object = control.sceneObject();
  if (engine::SceneObject* ring = object.FindChild(kRingName)) {
    ring->SetActive(shown);
    return;
  }
  if (!shown) return;
  // The outline drawn a few times, each a little further out: one line bold enough to tell
  // from a control's own outline, at the same rounding.
  engine::SceneObject* ring = LayoutKit::Group(&object, kRingName, LayoutKit::Stretch());
  for (int line = 0; line < ScreenKeys::kRingLines; ++line)
    LayoutKit::Picture(
        ring, "Line", "ButtonOutline",
        LayoutKit::Stretch(glm::vec2(0.0f), glm::vec2(1.0f),
                           -(ScreenKeys::kRingOutset + 1.5f * static_cast<float>(line))),
        InterfaceStyle::kAccent);
}

}  // namespace

GameUI* ScreenKeys::ScreenOnTop() {
  if (UIManager::state() != UIManager::GetState()) return nullptr;
  if (GameUIWindow* top = GameUIWindow::Top()) return top;
  GameUI* screen = UIManager::StateHasScreen(UIManager::GetState())
                       ? UIManager::GetStateScreen(UIManager::GetState())
                       : nullptr;
  return screen && screen->IsShown() ? screen : nullptr;
}

void ScreenKeys::Back() {
  if (GameUI* screen = ScreenOnTop()) screen->Back();
}

void ScreenKeys::Confirm() {
  GameUI* screen = ScreenOnTop();
  if (!screen) return;
  engine::Selectable* control = Focused();
  if (!control) {
    control = screen->defaultButton.Get();
    if (!control || !OnScreen(*control, *screen)) return;
  }
  Press(*control);
}

void ScreenKeys::MoveFocus(int step) {
  const GameUI* screen = ScreenOnTop();
  if (!screen || step == 0) return;
  std::vector<engine::Selectable*> controls;
  screen->sceneObject().GetComponentsInChildren(controls);
  // The controls a press works: controls and switches, not sliders.
  std::erase_if(controls, [screen](const engine::Selectable* b) {
    return !dynamic_cast<const engine::IPointerClickHandler*>(b) || !OnScreen(*b, *screen);
  });
  if (controls.empty()) return;
  const auto count = static_cast<int>(controls.size());
  int at = -1;
  if (const engine::Selectable* current = Focused())
    for (int i = 0; i < count; ++i)
      if (controls[static_cast<std::size_t>(i)] == current) at = i;
  // From no focus, forwards starts at the first control and backwards at the last.
  const int next = at < 0 ? (step > 0 ? 0 : count - 1) : ((at + step) % count + count) % count;
  Focus(controls[static_cast<std::size_t>(next)]);
}

engine::Selectable* ScreenKeys::Focused() {
  engine::Selectable* control = focused().Get();
  const GameUI* screen = ScreenOnTop();
  return control && screen && OnScreen(*control, *screen) ? control : nullptr;
}

void ScreenKeys::DropFocus() {
  if (engine::Selectable* control = focused().Get()) ShowRing(*control, false);
  focused().Reset();
}

void ScreenKeys::Focus(engine::Selectable* control) {
  DropFocus();
  focused() = control;
  if (control) ShowRing(*control, true);
}

namespace {

struct FocusState {
  engine::Ref<engine::Selectable> control;
};

}  // namespace

engine::Ref<engine::Selectable>& ScreenKeys::focused() {
  return engine::Runtime::Current().Get<FocusState>().control;
}
