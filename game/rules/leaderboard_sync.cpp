#include "game/rules/leaderboard_sync.h"

#include <charconv>

#include "engine/tasks/task.h"
#include "game/block/game_block.h"
#include "game/rules/game.h"
#include "game/services/gpg_manager.h"
#include "game/services/gpg_score_manager.h"

namespace LeaderboardSync {
namespace {

engine::Task WaitForSignIn(Game* game, std::function<std::string()> leaderboardID,
                           std::function<void(std::int64_t)> onPlayerScore) {
  while (!Velmor::GPG::GPGManager::IsLocalUserAuthenticated()) co_await engine::NextFrame();
  game->waitingForAuthentication = false;
  Velmor::GPG::GPGScoreManager::GetGPGHighScore(
      leaderboardID(), [onPlayerScore](const Velmor::GPG::LeaderboardScoreData& data) {
        if (data.playerScore) onPlayerScore(*data.playerScore);
      });
}

}  // namespace

void LoadWhenSignedIn(Game& game, std::function<std::string()> leaderboardID,
                      std::function<void(std::int64_t)> onPlayerScore) {
  if (game.waitingForAuthentication) return;
  GameBlock* block = game.gameBlock();
  if (!block) return;
  game.waitingForAuthentication = true;
  block->StartTask(WaitForSignIn(&game, std::move(leaderboardID), std::move(onPlayerScore)));
}

std::int64_t ParseStored(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace LeaderboardSync
