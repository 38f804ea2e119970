/*
 * Holds the run's game types and derives from each one what a game needs: block layout,
 * leaderboard ids, the game object and the time limit. The types load into runtime-held storage on
 * the first call that goes through All(), and the lookups scan that list. Time limits live in the
 * preference store under a key built from the leaderboard id and the two variant flags, so
 * isSphere and isFixed must be set before the overloads without arguments are used.
 */
#include "game/rules/game_type.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "engine/resources/resources.h"
#include "game/block/cubes_collection.h"
#include "game/common/game_services.h"
#include "game/common/wiring.h"
#include "game/persistence/remote_config_manager.h"
#include "game/rules/game.h"
#include "game/rules/game_classes.h"

namespace {

// The run's game types, loaded at first use.
struct LoadedGameTypes {
  // Each type sits in its own allocation, so the pointers in `all` stay valid while this vector
  // grows.
  std::vector<std::unique_ptr<GameType>> owned;
  std::vector<GameType*> all;
  bool loaded = false;
};

LoadedGameTypes& Loaded() {
  return engine::Runtime::Current().Get<LoadedGameTypes>();
}

}  // namespace

GameBlock::Layout GameType::blockLayout() const {
  GameBlock::Layout layout;
  layout.shape = isSphere ? GameBlock::BlockShape::sphere : GameBlock::BlockShape::cube;
  layout.sphereRadius = sphereRadius;
  layout.zoomFar = zoomFar;
  layout.zoomNear = zoomNear;
  return layout;
}

const std::string& GameType::leaderboardID(bool sphere, bool fixed) const {
  if (sphere) return fixed ? fixedSphereLeaderboardID : sphereLeaderboardID;
  return fixed ? fixedCubeLeaderboardID : cubeLeaderboardID;
}

const std::vector<std::string>& GameType::leaderboardIDs() {
  // An authored list is kept as it is; an empty one is filled in from the four ids at the first
  // call.
  if (_leaderboardIDs.empty())
    _leaderboardIDs = {cubeLeaderboardID, fixedCubeLeaderboardID, sphereLeaderboardID,
                       fixedSphereLeaderboardID};
  return _leaderboardIDs;
}

const std::string& GameType::TimeLimitKey(bool sphere, bool fixed) {
  // The returned reference is to this shared buffer, so the next call on the same type overwrites
  // it. A fixed sphere gives its leaderboard id followed by
  // "_Fixed_Sphere_Current_Timelimit_Value".
  builder_.clear();
  builder_.reserve(100);
  builder_ += leaderboardID(sphere, fixed);
  if (fixed) builder_ += "_Fixed";
  if (sphere) builder_ += "_Sphere";
  builder_ += "_Current_Timelimit_Value";
  return builder_;
}

Game* GameType::CreateGameInstance() {
  if (gameBlockTemplate.empty()) gameBlockTemplate = kDefaultBlockTemplate;
  // Refused before a game exists, so that the current game and every stored value stay as
  // they are.
  if (const std::optional<std::string> problem = CubesCollection::BlockBuildProblem()) {
    engine::Log::Error("The game " + name + " cannot start: " + *problem);
    return nullptr;
  }
  std::unique_ptr<Game> game = GameClasses::Create(gameClassName);
  if (!game) {
    engine::Log::Error("Unknown game class " + gameClassName);
    return nullptr;
  }
  return Game::Adopt(std::move(game));
}

std::int64_t GameType::GetTimeLimitValue() {
  // Types without a variable limit never read the store.
  if (_timerType != TimerType::Variable) return DefaultTimeLimit();
  const auto fallback = static_cast<std::int32_t>(DefaultTimeLimit());
  const std::int64_t stored = engine::PreferenceStore::GetInt(TimeLimitKey(), fallback);
  // The default is taken as authored; the content check judges it.
  if (stored == fallback || (stored >= kShortestTimeLimit && stored <= kLongestTimeLimit))
    return stored;
  engine::Log::Warning("GameType: the stored time limit " + TimeLimitKey() + " of " +
                       std::to_string(stored) + " ms is outside " +
                       std::to_string(kShortestTimeLimit) + " to " +
                       std::to_string(kLongestTimeLimit) + " ms and is put back to " +
                       std::to_string(fallback) + " ms");
  // Writing the default back makes the next read match the fallback, so the warning is not
  // repeated.
  engine::PreferenceStore::SetInt(TimeLimitKey(), fallback);
  return fallback;
}

void GameType::SetTimeLimitValue(std::int64_t value, bool sphere, bool fixed) {
  if (_timerType != TimerType::Variable) return;
  engine::PreferenceStore::SetInt(TimeLimitKey(sphere, fixed), static_cast<std::int32_t>(value));
}

void GameType::AmendTimeLimit(bool reduce) {
  if (_timerType != TimerType::Variable) return;
  const std::int64_t limit = GetTimeLimitValue();
  const float percentage =
      static_cast<float>(RemoteConfigManager::settings().TimeGameTimeLimitReductionAmount);
  // With a limit of 900000 ms and a setting of 5, the step is 45000, giving 855000 after a win and
  // 945000 after a loss.
  const auto step = static_cast<std::int64_t>(static_cast<float>(limit) / 100.0f * percentage);
  // The clamp comes before the setter narrows the value to 32 bits, so the cast cannot change it.
  SetTimeLimitValue(
      std::clamp(reduce ? limit - step : limit + step, kShortestTimeLimit, kLongestTimeLimit));
  Wiring::Services().SaveToCloud();
}

const std::vector<GameType*>& GameType::All() {
  LoadedGameTypes& types = Loaded();
  if (!types.loaded) {
    // Set before loading, so a folder that yields no assets is not searched again on every call.
    types.loaded = true;
    for (auto& asset : engine::Resources::LoadAll<GameType>(kAssetFolder)) {
      auto type = std::make_unique<GameType>(std::move(asset.value));
      // Visit does not cover the name, so it is taken from the asset here; Find depends on it.
      type->name = asset.name;
      types.all.push_back(type.get());
      types.owned.push_back(std::move(type));
    }
  }
  return types.all;
}

GameType* GameType::Find(const std::string& assetName) {
  for (GameType* type : All())
    if (type->name == assetName) return type;
  return nullptr;
}

std::vector<GameType*> GameType::GetVariableTimedGameTypes() {
  std::vector<GameType*> variable;
  for (GameType* type : All())
    if (type->timerType() == TimerType::Variable) variable.push_back(type);
  return variable;
}

// A type that exists under this name but has no variable limit also gives nullptr.
GameType* GameType::GetVariableTimedGame(const std::string& gameName) {
  for (GameType* type : All())
    if (type->timerType() == TimerType::Variable && type->name == gameName) return type;
  return nullptr;
}
