/*
 * Ticks the game before checking its status, so the check sees that tick's result.
 */
#include "game/rules/game_driver.h"

#include "game/common/wiring.h"
#include "game/rules/game.h"

void GameDriver::OnTick() {
  Game* driven = game.Get();
  if (!driven) return;
  driven->Tick();
  if (Wiring::GameInProgress() && !Wiring::MessageShowing()) driven->CheckGameStatus();
}
