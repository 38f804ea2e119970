/*
 * Sets up and checks each run of a whole-game bench: a fresh world first, then the type marked
 * played, its game started, its win checked.
 */
#include "bench/headless_game.h"

#include "engine/prefs/preference_store.h"
#include "game/common/string_extensions.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/screens/ui_manager.h"

namespace bench {

// The returned reference is valid only until `testWorld` is reset or passed here again.
engine::HeadlessWorld& FreshWorld(std::optional<GameTestWorld>& testWorld) {
  testWorld.reset();
  testWorld.emplace();
  engine::HeadlessWorld& world = testWorld->world();
  world.Step();
  return world;
}

GameType* PlayedType(const char* typeName) {
  GameType* type = GameType::Find(typeName);
  if (type)
    engine::PreferenceStore::SetString(StringExtensions::SplitCamelCase(type->name), "Played");
  return type;
}

Game* StartFlownIn(engine::HeadlessWorld& world, GameType& type) {
  Game* game = type.CreateGameInstance();
  if (!game) return nullptr;
  game->CreateGame(&type);
  // The extra 0.1 s carries the run past the assembly's end, not just up to it.
  world.RunFor(type.assembleDuration + 0.1f);
  return game;
}

void ExpectWon(benchmark::State& state) {
  if (UIManager::GetState() != UIManager::State::pointsGameWon)
    state.SkipWithError("the game did not end won");
}

}  // namespace bench
