/*
 * Keeps a variant's best result in the preference store and fetches the player's leaderboard score
 * once sign-in is done. A coroutine on the game's block polls for sign-in each frame, and the
 * game's waitingForAuthentication flag keeps a second wait from starting meanwhile.
 */
#include "game/rules/leaderboard_sync.h"

#include <charconv>

#include "engine/prefs/preference_store.h"
#include "engine/tasks/task.h"
#include "game/block/game_block.h"
#include "game/common/game_services.h"
#include "game/common/wiring.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"

namespace LeaderboardSync {
namespace {

// Runs on the game's block; the game is asked after for each frame, as it may go first.
engine::Task WaitForSignIn(engine::Ref<Game> game,
                           std::function<void(std::int64_t)> onPlayerScore) {
  while (!Wiring::Services().IsLocalUserAuthenticated()) co_await engine::NextFrame();
  if (!game) co_return;
  // Cleared before the request, so a later call can start a new wait. The leaderboard id is read
  // only now, after sign-in.
  game->waitingForAuthentication = false;
  Wiring::Services().GetPlayerScore(game->gameType()->leaderboardID(),
                                    [onPlayerScore](std::optional<std::int64_t> playerScore) {
                                      if (playerScore) onPlayerScore(*playerScore);
                                    });
}

}  // namespace

void LoadWhenSignedIn(Game& game, std::function<void(std::int64_t)> onPlayerScore) {
  if (game.waitingForAuthentication) return;
  GameBlock* block = game.gameBlock();
  // Leaves the flag down, so a later call can still start the wait.
  if (!block) return;
  game.waitingForAuthentication = true;
  block->StartTask(WaitForSignIn(engine::Ref<Game>(&game), std::move(onPlayerScore)));
}

std::int64_t LoadStoredBest(const Game& game) {
  const std::string text =
      engine::PreferenceStore::GetString(game.gameType()->leaderboardID(), "0");
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number in range: "120" gives 120, while "12a" and an empty string
  // give 0.
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void StoreBest(const Game& game, std::int64_t value) {
  engine::PreferenceStore::SetString(game.gameType()->leaderboardID(), std::to_string(value));
  engine::PreferenceStore::Flush();
}

}  // namespace LeaderboardSync
