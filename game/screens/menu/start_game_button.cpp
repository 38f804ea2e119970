#include "game/screens/menu/start_game_button.h"

#include <string>

#include "engine/core/log.h"
#include "engine/tasks/task.h"
#include "game/common/task_host.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/screens/game_ui.h"
#include "game/screens/menu/game_options_window.h"
#include "game/screens/ui_manager.h"

namespace {

// Runs on the task host: the button's window may be hidden before the wait is over.
engine::Task CreateAfterWait(GameType* type) {
  co_await TaskHost::GetWait(GameButton::kStartDelay);
  Game* game = type->CreateGameInstance();
  if (!game) {
    engine::Log::Error("Unable to create game " + type->name);
    co_return;
  }
  game->CreateGame(type);
}

}  // namespace

void StartGameButton::DoGameStartAction() {
  if (!gameType) return;
  if (const GameOptionsWindow* options = GameOptionsWindow::Instance()) {
    gameType->isSphere = options->isSphere();
    gameType->isFixed = options->isFixed();
  }
  // The list the button is on goes now; the menu under it goes when the game arrives.
  if (GameUI* screen = ContainingScreen(); screen && !screen->hideOtherUIs())
    UIManager::HideUI(screen);
  TaskHost::StartCR(CreateAfterWait(gameType));
}
