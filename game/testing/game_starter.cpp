/*
 * Writes the start's options into the found GameType, creates the game from that type, then runs
 * frames until the block has flown in.
 */
#include "game/testing/game_starter.h"

#include "engine/backend/headless/headless_world.h"
#include "engine/prefs/preference_store.h"
#include "game/common/string_extensions.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"

Game* StartGame(engine::HeadlessWorld& world, const TestGameStart& start) {
  GameType* type = GameType::Find(start.type);
  if (!type) return nullptr;
  type->isSphere = start.sphere;
  type->isFixed = start.fixed;
  // Stored before the game is created, so that it starts past the instructions.
  engine::PreferenceStore::SetString(StringExtensions::SplitCamelCase(type->name), "Played");
  Game* game = type->CreateGameInstance();
  if (!game) return nullptr;
  game->CreateGame(type);
  world.RunFor(type->assembleDuration + 0.25f);
  return game;
}
