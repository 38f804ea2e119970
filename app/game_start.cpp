/*
 * Validates the request first, then writes its settings into the found GameType, disposes the
 * current game and creates the new one from that type.
 */
#include "app/game_start.h"

#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/screens/ui_manager.h"

bool GameStart::Start(const GameStartOptions& options, std::string* error) {
  GameType* type = GameType::Find(options.type);
  if (!type) {
    if (error) {
      std::string known;
      // The separator depends on known being empty, so types A and B read "A, B".
      for (const GameType* each : GameType::All())
        known += (known.empty() ? "" : ", ") + each->name;
      *error = "no game type " + options.type + " (there are " + known + ")";
    }
    return false;
  }
  if (options.sphere && !type->allowSphereShape) {
    if (error) *error = options.type + " is not played on a sphere";
    return false;
  }
  // Both flags are overwritten on each accepted start, so a sphere game's shape does not carry
  // over to the next.
  type->isSphere = options.sphere;
  type->isFixed = options.fixedRotation;
  // The refusals above return before this, so they leave a running game undisturbed.
  if (Game* previous = Game::current()) previous->Dispose();
  Game* game = type->CreateGameInstance();
  if (!game) {
    if (error)
      *error = "the game class " + type->gameClassName + " of " + options.type + " is unknown";
    return false;
  }
  game->CreateGame(type);
  if (UIManager::state() == UIManager::State::instructions &&
      !UIManager::GetStateScreen(UIManager::State::instructions))
    UIManager::SetState(UIManager::State::gameInProgress);
  return true;
}
