#include "game/screens/windows/game_ui_window.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "game/screens/ui_manager.h"

GameUIWindow* GameUIWindow::Top() {
  GameUIWindow* top = nullptr;
  int topOrder = 0;
  for (const engine::Ref<GameUI>& entry : UIManager::UIsList()) {
    auto* window = dynamic_cast<GameUIWindow*>(entry.Get());
    // A window on its way out is no longer there for the player.
    if (!window || !window->IsShown()) continue;
    const int order = window->canvas ? window->canvas->sortingOrder() : 0;
    // Of equal orders, the one registered last is drawn last.
    if (!top || order >= topOrder) {
      top = window;
      topOrder = order;
    }
  }
  return top;
}

bool GameUIWindow::AnyCovering() {
  for (const engine::Ref<GameUI>& entry : UIManager::UIsList()) {
    const auto* window = dynamic_cast<const GameUIWindow*>(entry.Get());
    if (window && window->disableOtherUIs() && window->IsShown()) return true;
  }
  return false;
}
