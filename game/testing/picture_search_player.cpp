/*
 * Repeats PlayTurn, looking up the game and its block afresh before each turn because either may
 * be gone after the last.
 */
#include "game/testing/picture_search_player.h"

#include "game/block/game_block.h"
#include "game/rules/picture_search.h"

int PictureSearchPlayer::ClearBlock(int maxTurns) {
  int turns = 0;
  while (turns < maxTurns) {
    const PictureSearch* game = PictureSearchPlay::CurrentGame();
    const GameBlock* block = game ? game->gameBlock() : nullptr;
    if (!block || block->cubes.empty()) break;
    if (!PlayTurn()) break;
    ++turns;
  }
  return turns;
}
