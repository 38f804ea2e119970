#include "game/rules/leaderboard_sync.h"

#include <charconv>

#include "engine/prefs/preference_store.h"
#include "engine/tasks/task.h"
#include "game/block/game_block.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/services/gpg_manager.h"
#include "game/services/gpg_score_manager.h"

namespace LeaderboardSync {
namespace {

engine::Task WaitForSignIn(Game* game, std::function<void(std::int64_t)> onPlayerScore) {
  while (!Velmor::GPG::GPGManager::IsLocalUserAuthenticated()) co_await engine::NextFrame();
  game->waitingForAuthentication = false;
  Velmor::GPG::GPGScoreManager::GetGPGHighScore(
      game->gameType()->leaderboardID(),
      [onPlayerScore](const Velmor::GPG::LeaderboardScoreData& data) {
        if (data.playerScore) onPlayerScore(*data.playerScore);
      });
}

}  // namespace

void LoadWhenSignedIn(Game& game, std::function<void(std::int64_t)> onPlayerScore) {
  if (game.waitingForAuthentication) return;
  GameBlock* block = game.gameBlock();
  if (!block) return;
  game.waitingForAuthentication = true;
  block->StartTask(WaitForSignIn(&game, std::move(onPlayerScore)));
}

std::int64_t LoadStoredBest(const Game& game) {
  const std::string text =
      engine::PreferenceStore::GetString(game.gameType()->leaderboardID(), "0");
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void StoreBest(const Game& game, std::int64_t value) {
  engine::PreferenceStore::SetString(game.gameType()->leaderboardID(), std::to_string(value));
  engine::PreferenceStore::Flush();
}

}  // namespace LeaderboardSync
