/*
 * Carries a play from building its block to disposing it, and turns cube taps into announced
 * decisions. The constructor makes the game current and subscribes it to taps; CreateGame then
 * builds the block and hooks it to the events, and until there is a block taps are ignored.
 * OnCubeTapped passes a first cube to Select and a second to CheckForCubeMatch, whose events make
 * the block act. RunState, reached through Run(), holds the current game, the owned ones and the
 * won flag. The rest weighs scores, draws rewards from the remote settings and sets cube
 * materials.
 */
#include "game/rules/game.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "engine/random/random.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/block/cube.h"
#include "game/block/cubes_collection.h"
#include "game/block/game_block.h"
#include "game/block/uv_mapper.h"
#include "game/collection/compendium.h"
#include "game/common/string_extensions.h"
#include "game/common/wiring.h"
#include "game/persistence/remote_config_manager.h"
#include "game/rules/game_driver.h"
#include "game/rules/game_type.h"
#include "game/rules/hearing.h"
#include "game/rules/leaderboard_sync.h"

namespace {

// Copies past the 40th add nothing to the bonus.
constexpr int kCollectionBonusCopiesCap = 40;
constexpr const char* kNotPlayed = "NotPlayed";
constexpr const char* kPlayed = "Played";

}  // namespace

struct Game::RunState {
  // First, so that it is still there while the games below go.
  Game* current = nullptr;
  bool lastGameWon = false;
  std::unique_ptr<Game> owned;
  // The last disposed game, kept for callers still inside it.
  std::unique_ptr<Game> retired;

  // The games go with their run, the last retired one first: none of them is current any more,
  // so their ends reach nothing else of the run, which may be gone already.
  ~RunState() { current = nullptr; }
};

Game::RunState& Game::Run() {
  return engine::Runtime::Current().Get<RunState>();
}

Game* Game::current() {
  return Run().current;
}

bool& Game::LastGameWon() {
  return Run().lastGameWon;
}

// The old game is disposed while it still counts as current, so its Dispose can clear that place
// and put the pool count back before this game moves in.
Game::Game() : run_(&Run()) {
  if (run_->current) {
    engine::Log::Warning("A new game started while another was current; the old one ends now");
    run_->current->Dispose();
  }
  run_->current = this;
  taps_ = Cube::OnClicked.Add([this](Cube* cube) { OnCubeTapped(cube); });
}

Game::~Game() {
  // A game already disposed or replaced is no longer current, so its late destruction leaves a
  // newer game's place and pool count alone.
  if (run_->current == this) {
    run_->current = nullptr;
    CubesCollection::SetPoolElementCount(CubesCollection::kDefaultPoolElementCount);
  }
}

// A different game still owned here moves to retired, which destroys the one retired before it.
// After Dispose, owned is already empty, so the disposed game stays in retired.
Game* Game::Adopt(std::unique_ptr<Game> game) {
  RunState& run = Run();
  if (run.owned && run.owned.get() != game.get()) run.retired = std::move(run.owned);
  run.owned = std::move(game);
  return run.owned.get();
}

void Game::SetGameBlock(GameBlock* block) {
  gameBlock_ = block;
}

int Game::defaultDiscoveryTypeModifier() const {
  return RemoteConfigManager::settings().DefaultDiscoveryTypeModifier;
}

void Game::CreateGame(GameType* type) {
  gameType_ = type;
  // The pool, made by the first block of a run, has as many pairs of each design as the game
  // that is current then asks for.
  CubesCollection::SetPoolElementCount(poolElementCount());
  // A game with no block to play would be won at once; it does not start, and nothing (the
  // first play, a time limit) is stored for it.
  if (const std::optional<std::string> problem = CubesCollection::BlockBuildProblem()) {
    engine::Log::Error("The game " + type->name + " cannot start: " + *problem);
    return;
  }
  engine::SceneObject* blockObject = engine::Resources::Instantiate(type->gameBlockTemplate);
  GameBlock* block = blockObject ? blockObject->GetComponent<GameBlock>() : nullptr;
  if (!block) {
    engine::Log::Error("The block template " + type->gameBlockTemplate +
                       " makes no game block; the game cannot start");
    // gameBlock_ is not set yet, so Dispose could not find this object later.
    if (blockObject) engine::Destroy(blockObject);
    return;
  }
  gameBlock_ = block;
  if (auto* driver = blockObject->GetComponent<GameDriver>()) driver->game = this;
  HookBlockTo(block);
  block->CreateBlock(type->origin, type->blockSize, type->blockLayout());
  OnGameBlockCreated();
  block->ImplodeCubes(type->assembleDuration);
  block->transform().SetLocalScale(glm::vec3(type->blockScale));
  ResetAllCubeMaterials();
  selectedCube_.Reset();
  LastGameWon() = false;
  GameCreated.Raise(this);

  const std::string firstPlayKey = StringExtensions::SplitCamelCase(type->name);
  // A key never stored reads as NotPlayed and so counts as a first play.
  if (engine::PreferenceStore::GetString(firstPlayKey, kNotPlayed) == kNotPlayed) {
    FirstPlay.Raise(this);
    engine::PreferenceStore::SetString(firstPlayKey, kPlayed);
    engine::PreferenceStore::Flush();
  }
}

void Game::HookBlockTo(GameBlock* block) {
  // The hooks hold a Ref, which turns null once the block is destroyed, so a late event does
  // nothing.
  const engine::Ref<GameBlock> hooked = block;
  // Dropping the old subscriptions keeps a second call from making the block act twice on one
  // event.
  blockHooks_.clear();
  blockHooks_.push_back(CubeSelected.Add(Hearing::CubeSelected::block, [hooked](Cube* cube) {
    if (hooked) hooked->AddSelectedCube(cube);
  }));
  blockHooks_.push_back(SelectionEnded.Add(Hearing::SelectionEnded::block, [hooked](Cube*) {
    if (hooked) hooked->Deselect();
  }));
  blockHooks_.push_back(
      WrongPair.Add(Hearing::WrongPair::block, [hooked](Cube* selected, Cube* tapped) {
        if (hooked) hooked->ShowWrongPair(selected, tapped);
      }));
  blockHooks_.push_back(
      PairMatched.Add(Hearing::PairMatched::block, [this, hooked](Cube* selected, Cube* tapped) {
        if (hooked) TakeMatchedPair(*hooked, selected, tapped);
      }));
}

void Game::TakeMatchedPair(GameBlock& block, Cube* selected, Cube* tapped) {
  (void)selected;
  // The block learned of the chosen cube from the CubeSelected hook, so it is given only the
  // tapped one.
  block.RemoveMatchingCubes(tapped);
}

// Reuses the block object with its hooks, position and size; the cubes are made anew from the
// type's layout. Without a block it returns and announces nothing.
void Game::RestartGame() {
  GameBlock* block = gameBlock();
  if (!block) return;
  block->ClearBlock();
  block->CreateBlock(block->transform().position(), block->blockSize(), gameType_->blockLayout());
  ResetAllCubeMaterials();
  selectedCube_.Reset();
  OnGameBlockCreated();
  block->ImplodeCubes(gameType_->assembleDuration);
  LastGameWon() = false;
  GameRestarted.Raise(this);
}

void Game::Dispose() {
  // With the hooks gone first, nothing announced during the teardown reaches the block.
  blockHooks_.clear();
  if (GameBlock* block = gameBlock()) {
    block->ClearBlock();
    engine::Destroy(&block->sceneObject());
  }
  gameBlock_.Reset();
  selectedCube_.Reset();
  if (run_->current == this) {
    run_->current = nullptr;
    CubesCollection::SetPoolElementCount(CubesCollection::kDefaultPoolElementCount);
  }
  // Ownership moves instead of ending, because deleting the game here would pull it from under its
  // caller.
  if (run_->owned.get() == this) run_->retired = std::move(run_->owned);
}

void Game::OnCubeTapped(Cube* cube) {
  // Dispose leaves the tap subscription in place, so a disposed game still hears taps; its null
  // block stops them here.
  GameBlock* block = gameBlock();
  // A won game takes no more taps, also in the frames before its screen gives way.
  if (!block || !block->isActiveAndEnabled() || !Wiring::GameInProgress() || LastGameWon()) return;
  if (!ValidateCubeClick(cube)) {
    TapRefused.Raise(cube);
    return;
  }
  if (selectedCube()) {
    // HandleUnmatchedPair takes no cubes, so the tapped one travels in tapped_. It is cleared
    // after the decision, so an override that ends the wrong pair later must keep both cubes
    // itself.
    tapped_ = cube;
    CheckForCubeMatch(cube);
    tapped_ = nullptr;
    return;
  }
  Select(cube);
}

void Game::Select(Cube* cube) {
  // Set before the event, so that listeners asking selectedCube() get the new cube.
  selectedCube_ = cube;
  CubeSelected.Raise(cube);
}

void Game::Deselect() {
  Cube* selected = selectedCube();
  selectedCube_.Reset();
  SelectionEnded.Raise(selected);
}

// Needs a chosen cube, which OnCubeTapped checks first. The same-cube test precedes Matches, or a
// cube would be compared with itself.
Game::MatchType Game::CheckForCubeMatch(Cube* cube) {
  Cube* selected = selectedCube();
  if (selected == cube) {
    // The qualified call runs the base Deselect and bypasses a variant's override.
    Game::Deselect();
    CubeDeselected.Raise(cube);
    return MatchType::sameCube;
  }
  if (selected->Matches(*cube)) {
    // Reset directly, not through Deselect: SelectionEnded would make the block deselect before
    // PairMatched has it break up the pair.
    selectedCube_.Reset();
    PairMatched.Raise(selected, cube);
    return MatchType::matchedPair;
  }
  HandleUnmatchedPair();
  return MatchType::unmatchedPair;
}

void Game::HandleUnmatchedPair() {
  EndWrongPair(selectedCube(), tapped_);
}

// The cubes come as arguments because Deselect empties selectedCube_ before WrongPair is raised.
void Game::EndWrongPair(Cube* selected, Cube* tapped) {
  Game::Deselect();
  WrongPair.Raise(selected, tapped);
}

// Legality is settled first: a legal new score beats an illegal current one whatever their values.
// Without a game type, higher is better.
int Game::CompareScores(std::int64_t currentScore, std::int64_t newScore) const {
  const bool currentLegal = IsScoreLegal(currentScore);
  const bool newLegal = IsScoreLegal(newScore);
  if (!currentLegal && !newLegal) return 0;
  if (!currentLegal) return 1;
  if (!newLegal) return -1;
  const bool lowerIsBetter = gameType_ && gameType_->timerType() != GameType::TimerType::None;
  if (newScore == currentScore) return 0;
  // With a timer, a new 85000 against 90000 gives true == true, so 1; without one, 120 against 100
  // gives false == false, also 1.
  return (newScore < currentScore) == lowerIsBetter ? 1 : -1;
}

// The variant names a settings field through a member pointer, and the value is read from the
// settings on each call.
int Game::MinCoins() const {
  return RemoteConfigManager::settings().*rewardSettings().minCoins;
}
int Game::MaxCoins() const {
  return RemoteConfigManager::settings().*rewardSettings().maxCoins;
}
int Game::MinFragments() const {
  return RemoteConfigManager::settings().*rewardSettings().minFragments;
}
int Game::MaxFragments() const {
  return RemoteConfigManager::settings().*rewardSettings().maxFragments;
}

void Game::LoadHiScore() {
  UpdateBest(LeaderboardSync::LoadStoredBest(*this), false);
  // best() is read when the callback runs, so a result reached while waiting for sign-in counts
  // too.
  LeaderboardSync::LoadWhenSignedIn(*this, [this](std::int64_t leaderboardBest) {
    // The better of the two wins: the leaderboard gets ours, or ours becomes the leaderboard's.
    const int comparison = CompareScores(best(), leaderboardBest);
    // In a points game, our 120 against the leaderboard's 100 gives -1 and is posted. Our 0 is not
    // legal, so against 100 it gives 1, and the 100 is taken over and saved.
    if (comparison < 0) {
      if (IsScoreLegal(best())) PostBest(best());
    } else if (comparison > 0) {
      UpdateBest(leaderboardBest, true);
    }
  });
}

int Game::GetCoinsRewardAmount() const {
  return engine::Random::Range(MinCoins(), MaxCoins());
}

int Game::GetFragmentsRewardAmount() const {
  return engine::Random::Range(MinFragments(), MaxFragments());
}

float Game::GetTreasureChestFrequency() const {
  const auto& settings = RemoteConfigManager::settings();
  // A game without a type counts as high, which leaves the switch for the last return.
  switch (gameType_ ? gameType_->treasureChestFrequency : GameType::TreasureChestFrequency::high) {
    case GameType::TreasureChestFrequency::medium:
      return settings.TreasureChestMedFrequency;
    case GameType::TreasureChestFrequency::low:
      return settings.TreasureChestLowFrequency;
    case GameType::TreasureChestFrequency::high:
      break;
  }
  return settings.TreasureChestHighFrequency;
}

float Game::CalculateCollectionBonus(const Cube& cube) {
  const int copies = Compendium::GetCollectedQty(cube);
  if (copies <= 0) return 0;
  const Game* game = current();
  const float factor = game ? static_cast<float>(game->collectionBonusFactor()) : 1.0f;
  // With factor 1, a score bonus of 2, 50 copies and a family multiplier of 1.5, this gives 1 * 2
  // * 40 * 1.5 = 120.
  return factor * cube.scoreBonus() *
         static_cast<float>(std::min(copies, kCollectionBonusCopiesCap)) *
         cube.family->scoreBonusMultiplier;
}

void Game::SetCubeMaterial(Cube& cube, const std::shared_ptr<engine::Material>& material) {
  // The mapper's full UVs replace the cube's own until ResetCubeMaterial puts those back.
  SetCubeMaterial(cube, material, UVMapper::Instance()->full_uvs());
}

void Game::SetCubeMaterial(Cube& cube, const std::shared_ptr<engine::Material>& material,
                           const std::vector<glm::vec2>& uvs) {
  if (auto* filter = cube.sceneObject().GetComponent<engine::MeshFilter>()) filter->SetUVs(uvs);
  if (auto* renderer = cube.sceneObject().GetComponent<engine::MeshRenderer>())
    renderer->SetSharedMaterial(material);
}

void Game::ResetCubeMaterial(Cube& cube) {
  if (auto* filter = cube.sceneObject().GetComponent<engine::MeshFilter>()) {
    // A cube without mapped UVs keeps the ones its filter has.
    if (const std::vector<glm::vec2>* uvs = CubesCollection::MappedUVs(cube)) filter->SetUVs(*uvs);
  }
  if (auto* renderer = cube.sceneObject().GetComponent<engine::MeshRenderer>())
    if (UVMapper* mapper = UVMapper::Instance())
      renderer->SetSharedMaterial(mapper->cubesAtlasMaterial());
}

void Game::ResetAllCubeMaterials() {
  if (GameBlock* block = gameBlock())
    for (Cube* cube : block->cubes) ResetCubeMaterial(*cube);
}
