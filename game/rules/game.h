#pragma once
// One game: one play, and its restarts, of one game type. The game owns the block being played
// and drives its lifecycle; it hears every cube tap, owns the selection, decides what a tap
// means (a choice, a let-go, a pair, a wrong pair), keeps the score and the time, and announces
// what it decided through the events below. Whatever acts on a decision in another subsystem
// (the block breaking up a pair, the sounds, the preview, the screens) listens, synchronously,
// in the order Hearing (hearing.h) gives. The variants override the virtual operations below.
//
// Exactly one game is current. A new game becomes Game::current() in its constructor; Dispose()
// ends it. The current game object itself is owned here: a disposed game is kept until the next
// one is made, so a caller still inside one of its operations is safe.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/scene/object.h"

class Cube;
class GameBlock;
class GameType;
struct RemoteConfigSettings;

namespace engine {
class Material;
}

class Game : public engine::Object {
 public:
  enum class MatchType { matchedPair = 0, unmatchedPair = 1, sameCube = 2 };
  enum class ScoreUpdateType { always = 0, onlyIfBetter = 1 };

  struct SetScoreResult {
    bool isLegal = false;
    std::int64_t previousHighScore = 0;
    std::int64_t newHighScore = 0;
    std::int64_t previousBestTime = 0;
    std::int64_t newBestTime = 0;

    bool isHighScore() const { return previousHighScore < newHighScore; }
    bool isBestTime() const { return newBestTime < previousBestTime; }
  };

  static constexpr std::int64_t kNoTime = std::numeric_limits<std::int64_t>::max();

  Game();
  ~Game() override;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  static Game* current();
  // Keeps a game made by GameType::CreateGameInstance alive until it is disposed and the next
  // game replaces it.
  static Game* Adopt(std::unique_ptr<Game> game);
  // Whether the last game of the run was won; a new game or a restart clears it.
  static bool& LastGameWon();
  static inline engine::Event<Game, Game*> GameCreated;
  static inline engine::Event<Game, Game*> GameRestarted;
  // The type's first play: its instructions are due.
  static inline engine::Event<Game, Game*> FirstPlay;
  static inline engine::Event<Game, Game*> GameWon;
  static inline engine::Event<Game, Game*> GameLost;
  // A tap the variant refused (ValidateCubeClick).
  static inline engine::Event<Game, Cube*> TapRefused;
  static inline engine::Event<Game, Cube*> CubeSelected;
  // The selection ended without a pair: its cube tapped again, a wrong second cube, or the
  // preview tapped (then the cube may be nullptr: none was chosen).
  static inline engine::Event<Game, Cube*> SelectionEnded;
  // The chosen cube tapped again (after SelectionEnded).
  static inline engine::Event<Game, Cube*> CubeDeselected;
  // The chosen cube and one of another design (after SelectionEnded).
  static inline engine::Event<Game, Cube*, Cube*> WrongPair;  // (selected, tapped)
  // The chosen cube and one of its design: the pair is out of play.
  static inline engine::Event<Game, Cube*, Cube*> PairMatched;  // (selected, tapped)

  GameBlock* gameBlock() const { return gameBlock_.Get(); }
  void SetGameBlock(GameBlock* block);
  GameType* gameType() const { return gameType_; }
  void SetGameType(GameType* type) { gameType_ = type; }
  const SetScoreResult& scoreResult() const { return scoreResult_; }
  void SetScoreResultValue(const SetScoreResult& result) { scoreResult_ = result; }
  bool waitingForAuthentication = false;
  int gamesSinceLastReward = 0;

  // The discovery modifier a new design gets from the remote settings; a variant may differ.
  virtual int defaultDiscoveryTypeModifier() const;
  // The remote settings of the variant's rewards (rewardSettings) give these.
  virtual int MinCoins() const;
  virtual int MaxCoins() const;
  virtual int MinFragments() const;
  virtual int MaxFragments() const;
  virtual int poolElementCount() const { return 20; }
  virtual void CheckGameStatus() = 0;
  virtual SetScoreResult SetScore(std::int64_t value) = 0;
  virtual bool IsScoreLegal(std::int64_t value) const = 0;
  virtual void Tick() {}
  // Seconds of play until what this game shows changes by itself (a clock's digits, a batch
  // due, a bar draining), as of the last tick: 0 while it changes every frame, kNoShownChange
  // when nothing is due. The window draws nothing in between.
  static constexpr float kNoShownChange = std::numeric_limits<float>::infinity();
  virtual float SecondsUntilShownChange() const { return kNoShownChange; }
  // Builds the block and starts play. A game whose block cannot be built (no readable
  // catalogue, no unlocked family, no block template) logs why and does not start: it has no
  // block, and the variants' own steps are skipped.
  virtual void CreateGame(GameType* type);
  virtual void RestartGame();
  virtual bool ValidateCubeClick(Cube* clickedCube) {
    (void)clickedCube;
    return true;
  }
  // A tap on `cube`: refused, a choice, or the second cube of a pair attempt. Heard from every
  // cube; counts only while the game's screen is up and its block plays.
  void OnCubeTapped(Cube* cube);
  virtual MatchType CheckForCubeMatch(Cube* cube);
  virtual void HandleUnmatchedPair();
  // Lets the chosen cube go (SelectionEnded; announced with nullptr when none was chosen, so
  // the preview goes away all the same). A variant whose cubes show more while chosen (face-up)
  // puts them back first.
  virtual void Deselect();
  // The chosen cube; nullptr when none is.
  Cube* selectedCube() const { return selectedCube_.Get(); }
  virtual void Dispose();

  // Has no effect in any variant; the quit flow calls it before Dispose.
  void SaveGameState() {}

  int GetCoinsRewardAmount() const;
  int GetFragmentsRewardAmount() const;
  float GetTreasureChestFrequency() const;
  // The collection-bonus percentage of a design.
  static float CalculateCollectionBonus(const Cube& cube);

  static void ResetCubeMaterial(Cube& cube);

 protected:
  // The variants' ends: LastGameWon and the score are set first, then this announces them.
  void AnnounceWon() { GameWon.Raise(this); }
  void AnnounceLost() { GameLost.Raise(this); }
  // A tap the variant refused outside ValidateCubeClick (the preview tapped while it waits).
  void AnnounceRefused(Cube* cube) { TapRefused.Raise(cube); }
  // The base handling of a wrong pair: the choice let go, the pair announced. A variant that
  // shows the pair a while first calls it later, with the cubes it remembered.
  void EndWrongPair(Cube* selected, Cube* tapped);
  // The cube whose tap is being decided; nullptr outside a tap.
  Cube* tappedCube() const { return tapped_; }

  // The remote settings a variant's rewards are drawn between.
  struct RewardSettings {
    int RemoteConfigSettings::*minCoins;
    int RemoteConfigSettings::*maxCoins;
    int RemoteConfigSettings::*minFragments;
    int RemoteConfigSettings::*maxFragments;
  };
  virtual RewardSettings rewardSettings() const = 0;

  // The variant's best result (a high score, a best time) as the leaderboard sync sees it: the
  // stored one is read, and once the player signs in the leaderboard's is weighed against it.
  virtual std::int64_t best() const = 0;
  virtual void UpdateBest(std::int64_t value, bool saveToStore) = 0;
  virtual void PostBest(std::int64_t value) = 0;
  // Reads the stored best, then waits for sign-in to weigh it against the leaderboard's.
  virtual void LoadHiScore();
  virtual void InitGameState() {}
  virtual void OnGameBlockCreated() {}
  // What the block does with a matched pair, first of all who hear it: breaks both cubes up and
  // gives them back to the pool. A variant that keeps its cubes in the block does otherwise.
  virtual void TakeMatchedPair(GameBlock& block, Cube* selected, Cube* tapped);

  // 1 when newScore is better, -1 when worse, 0 when equal or neither is legal.
  int CompareScores(std::int64_t currentScore, std::int64_t newScore) const;

  void SetCubeMaterial(Cube& cube, const std::shared_ptr<engine::Material>& material);
  void SetCubeMaterial(Cube& cube, const std::shared_ptr<engine::Material>& material,
                       const std::vector<glm::vec2>& uvs);

  // The combo chain of a points game feeds the collection bonus; other games count as one.
  virtual int collectionBonusFactor() const { return 1; }

 private:
  void ResetAllCubeMaterials();

  void Select(Cube* cube);
  // The block knows no game: the game hooks the block's part in its announcements (showing the
  // choice, breaking up a pair) to them, at the block's places.
  void HookBlockTo(GameBlock* block);

  engine::Ref<GameBlock> gameBlock_;
  GameType* gameType_ = nullptr;
  SetScoreResult scoreResult_;
  engine::Ref<Cube> selectedCube_;
  // The cube whose tap is being decided, for the announcements of a wrong pair.
  Cube* tapped_ = nullptr;
  engine::Subscription taps_;
  std::vector<engine::Subscription> blockHooks_;

  // The run's games and their outcome; it goes with the runtime, and the games with it.
  struct RunState;
  static RunState& Run();
  // The run this game belongs to, so that its end never has to look for it.
  RunState* run_;
};
