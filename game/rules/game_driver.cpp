/*
 * Ticks the driven game, then reads the screen state afresh to decide on the status check.
 */
#include "game/rules/game_driver.h"

#include "game/rules/game.h"
#include "game/rules/play_screen.h"

void GameDriver::OnTick() {
  Game* driven = game.Get();
  if (!driven) return;
  driven->Tick();
  if (PlayScreen::GameInProgress() && !PlayScreen::MessageShowing()) driven->CheckGameStatus();
}
