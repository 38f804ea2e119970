/*
 * Keeps one entry per game type in a registry held by the current runtime, and sets each part's
 * visibility by comparing its type with the current game's.
 */
#include "game/screens/play/game_type_ui_parts.h"

#include "engine/core/runtime.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/delay.h"
#include "game/rules/game.h"

namespace {

struct Registry {
  std::map<const GameType*, GameSpecificUIParts*> parts;
};

}  // namespace

std::map<const GameType*, GameSpecificUIParts*>& GameSpecificUIParts::registeredUIs() {
  return engine::Runtime::Current().Get<Registry>().parts;
}

bool GameSpecificUIParts::IsRegistered(const GameType* type) {
  return registeredUIs().count(type) > 0;
}

void GameSpecificUIParts::OnCreate() {
  gameCreated_ = Game::GameCreated.Add([this](Game*) { OnGameCreated(); });
  registeredUIs()[gameType] = this;
  const engine::Ref<GameSpecificUIParts> self(this);
  // Parts created after their game missed its GameCreated event, so they look again a frame later;
  // the Ref covers parts destroyed in between.
  engine::Delay::Frames(1, [self] {
    if (GameSpecificUIParts* parts = self.Get()) parts->OnGameCreated();
  });
}

void GameSpecificUIParts::OnDestroy() {
  const auto found = registeredUIs().find(gameType);
  // Newer parts of the same type may have replaced this entry, which must then stay.
  if (found != registeredUIs().end() && found->second == this) registeredUIs().erase(found);
}

void GameSpecificUIParts::OnGameCreated() {
  const Game* game = Game::current();
  if (!game) return;
  sceneObject().SetActive(game->gameType() == gameType);
}
