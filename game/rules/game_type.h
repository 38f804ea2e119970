#pragma once
// One playable game variant as authored data: which game class runs it, the block it plays on,
// its leaderboards and how its time limit behaves. The assets live in "Game Type Assets" and are
// loaded once per run; the start buttons set `isSphere` and `isFixed` before each game, and
// every variant-specific value below follows those two flags.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/block/game_block.h"

class Game;

class GameType {
 public:
  enum class TimerType { None = 0, Variable = 1, Fixed = 2 };
  enum class TreasureChestFrequency { high = 0, medium = 1, low = 2 };

  static constexpr const char* kAssetFolder = "Game Type Assets";
  static constexpr const char* kDefaultBlockTemplate = "GameBlockTemplate";

  // The asset's name ("StandardGame"): keys the first-play flag and the variable-time lookup.
  std::string name;

  std::string gameClassName;
  std::string cubeLeaderboardID;
  std::string fixedCubeLeaderboardID;
  std::string sphereLeaderboardID;
  std::string fixedSphereLeaderboardID;
  std::vector<std::string> _leaderboardIDs;
  int blockSize = 6;
  float assembleDuration = 2;
  glm::vec3 origin{0.0f};
  float zoomNear = 3;
  float zoomFar = 8;
  float blockScale = 1;
  std::string gameBlockTemplate;
  TreasureChestFrequency treasureChestFrequency = TreasureChestFrequency::high;
  TimerType _timerType = TimerType::None;
  std::int64_t _defaultTimeLimit = 900000;
  bool showMinutes = true;
  bool showMilliseconds = true;
  bool allowSphereShape = true;
  float sphereRadius = 4;
  bool isSphere = false;
  bool isFixed = false;
  std::string instructions;

  const std::string& leaderboardID() const { return leaderboardID(isSphere, isFixed); }
  // The board of one of the type's four variants, whatever the options chosen now.
  const std::string& leaderboardID(bool sphere, bool fixed) const;
  // What the block needs of this type: its shape, the sphere's radius, the zoom range.
  GameBlock::Layout blockLayout() const;
  // Cube, fixed cube, sphere, fixed sphere; built once unless authored.
  const std::vector<std::string>& leaderboardIDs();
  TimerType timerType() const { return _timerType; }
  std::int64_t DefaultTimeLimit() const {
    return isFixed ? _defaultTimeLimit * 2 : _defaultTimeLimit;
  }
  const std::string& TimeLimitKey() { return TimeLimitKey(isSphere, isFixed); }
  const std::string& TimeLimitKey(bool sphere, bool fixed);

  // A new game of `gameClassName`, already Game::current; nullptr (logged) for an unknown class.
  Game* CreateGameInstance();

  // A variable limit keeps to these: no game can be played in less than a second (the block
  // alone takes longer to fly in), and the store holds the limit as a 32-bit int.
  static constexpr std::int64_t kShortestTimeLimit = 1000;
  static constexpr std::int64_t kLongestTimeLimit = std::numeric_limits<std::int32_t>::max();

  // A stored limit outside that range (a bad remote percentage once made it negative) is put
  // back to the variant's default here, with a warning, so the variant is playable again.
  std::int64_t GetTimeLimitValue();
  void SetTimeLimitValue(std::int64_t value) { SetTimeLimitValue(value, isSphere, isFixed); }
  // The stored limit of one variant (a cloud record's, say), whatever the options chosen now.
  void SetTimeLimitValue(std::int64_t value, bool sphere, bool fixed);
  // After a win (`reduce`) or a loss: the next limit moves by the remote percentage, within the
  // range above.
  void AmendTimeLimit(bool reduce);

  // Every game type of the run, in asset order; loaded at first use.
  static const std::vector<GameType*>& All();
  static GameType* Find(const std::string& assetName);
  static std::vector<GameType*> GetVariableTimedGameTypes();
  static GameType* GetVariableTimedGame(const std::string& gameName);

  template <class V>
  void Visit(V& v) {
    v("gameClassName", gameClassName);
    v("cubeLeaderboardID", cubeLeaderboardID);
    v("fixedCubeLeaderboardID", fixedCubeLeaderboardID);
    v("sphereLeaderboardID", sphereLeaderboardID);
    v("fixedSphereLeaderboardID", fixedSphereLeaderboardID);
    v("_leaderboardIDs", _leaderboardIDs);
    v("blockSize", blockSize);
    v("assembleDuration", assembleDuration);
    v("origin", origin);
    v("zoomNear", zoomNear);
    v("zoomFar", zoomFar);
    v("blockScale", blockScale);
    v("gameBlockTemplate", gameBlockTemplate);
    v("treasureChestFrequency", treasureChestFrequency);
    v("_timerType", _timerType);
    v("_defaultTimeLimit", _defaultTimeLimit);
    v("showMinutes", showMinutes);
    v("showMilliseconds", showMilliseconds);
    v("allowSphereShape", allowSphereShape);
    v("sphereRadius", sphereRadius);
    v("instructions", instructions);
  }

 private:
  // Scratch for TimeLimitKey, so that asking for the key each frame costs no allocation.
  std::string builder_;
};
