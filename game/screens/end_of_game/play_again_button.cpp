/*
 * Hides the button's own screen, waits, then restarts whichever game is current once the wait has
 * ended, or nothing if there is none.
 */
#include "game/screens/end_of_game/play_again_button.h"

#include "engine/tasks/task.h"
#include "game/common/task_host.h"
#include "game/rules/game.h"
#include "game/screens/ui_manager.h"

namespace {

engine::Task RestartAfterWait() {
  co_await TaskHost::GetWait(GameButton::kStartDelay);
  if (Game* game = Game::current()) game->RestartGame();
}

}  // namespace

void PlayAgainButton::DoGameStartAction() {
  if (GameUI* screen = ContainingScreen()) UIManager::HideUI(screen);
  // Run by TaskHost, not by this button, whose screen has just been hidden.
  TaskHost::StartCR(RestartAfterWait());
}
