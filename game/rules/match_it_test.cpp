// Match It played through the pointer: only the target takes taps, a match scores its points and
// a bonus for the bar left, the bar runs out into a miss with its penalty and flash, the passes
// run out and come back with a restart, the target never repeats while another design is left,
// and a game with no display logs and waits. The bar is drained on a clock of 1/64 s frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_log.h"
#include "engine/backend/headless/headless_world.h"
#include "engine/core/log.h"
#include "engine/random/random.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/common/sound_effect_names.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/rules/match_it.h"
#include "game/screens/play/missed_it_text.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_starter.h"
#include "game/testing/game_test_world.h"
#include "game/testing/headless_player.h"
#include "game/testing/match_it_player.h"
#include "game/testing/screen_driver.h"

namespace {

using State = UIManager::State;

// A power of two, so frame times add up in binary floating point without rounding: 64 frames make
// exactly one second, and a timed run ends on a frame's edge.
constexpr float kFrame = 1.0f / 64.0f;

// Counts cubes, not pairs, so one pair leaving the block lowers the result by two.
int CountOf(const GameBlock& block, int design) {
  int count = 0;
  for (const Cube* cube : block.cubes) count += cube->textureIndex() == design ? 1 : 0;
  return count;
}

class MatchItTest : public ::testing::Test {
 protected:
  MatchItTest() { world.Step(); }

  // Seeds the generator before the game starts, so that the draws made while starting begin from
  // the same state in every run and every loop pass. The block is remembered only when a game came
  // back, so callers assert the result before they use the block, and a later Start replaces it.
  MatchIt* Start(bool fixed = false) {
    engine::Random::InitState(0x3A7C41u);
    auto* game = static_cast<MatchIt*>(StartGame(world, {"MatchIt", false, fixed}));
    if (game) block = game->gameBlock();
    return game;
  }

  // Needs a target already drawn. The tests that take the display away must not come here while
  // cubeToMatch() is still null.
  int TargetDesign(const MatchIt& game) const { return game.cubeToMatch()->textureIndex(); }

  // Taps the first cube that shows whose design is (or is not) the target's.
  Cube* TapOne(const MatchIt& game, bool target) {
    // The design test comes first, so cubes of the unwanted kind are not tapped at all. The loop
    // leaves on the first tap that lands, because a tap may remove a pair from the very list being
    // walked. Null means no cube of the wanted kind could be tapped.
    for (Cube* cube : block->cubes)
      if ((cube->textureIndex() == TargetDesign(game)) == target && player.Tap(*cube)) return cube;
    return nullptr;
  }

  // Lets the bar run out in the next frame.
  void RunOut(MatchIt& game) {
    // Leaves half of what one frame drains. At a speed of 0.072 a frame takes 0.072 / 64 =
    // 0.001125 and the bar is set to 0.0005625, so it is still above zero now and below it after
    // one step. The speed is read at the call, since each new target raises it.
    game.timerFillAmount = game.timerSpeed * kFrame * 0.5f;
    world.Step();
  }

  engine::Selectable* PassControl() const {
    return world.Find("MatchItPass")->GetComponent<engine::Selectable>();
  }

  // Order matters from here down: members are built as declared, and the driver and the player
  // both take the world that comes out of the test world.
  GameTestWorld test{GameTestWorld::ShippedAssets(), kFrame};
  engine::HeadlessWorld& world = test.world();
  ScreenDriver driver{world};
  HeadlessPlayer player{world};
  // Belongs to the game started last and is set by Start alone; a test that starts its game
  // another way must ask that game for its block.
  GameBlock* block = nullptr;
};

TEST_F(MatchItTest, ItsDisplayShowsTheFirstTargetAFullBarAndThePasses) {
  struct Case {
    bool fixed;
    int passes;
    const char* passesText;
  };
  for (const Case& c :
       {Case{false, 5, "5 Passes remaining"}, Case{true, 15, "15 Passes remaining"}}) {
    SCOPED_TRACE(c.passes);
    MatchIt* game = Start(c.fixed);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->cubeToMatch(), nullptr);
    EXPECT_EQ(game->prevCubeToMatch(), nullptr);
    // Drawing a target adds a step to the speed, so the first target already stands one step above
    // the starting speed.
    EXPECT_FLOAT_EQ(game->timerSpeed, MatchIt::kStartTimerSpeed + MatchIt::kTimerSpeedStep);
    EXPECT_EQ(game->remainingPasses(), c.passes);
    EXPECT_TRUE(driver.Shows("MatchItUIParts"));
    EXPECT_TRUE(driver.Shows("PointsGameUIParts"));
    EXPECT_FALSE(driver.Shows("MissedIt"));
    EXPECT_EQ(driver.TextOf("PassesText"), c.passesText);
    const auto* picture = world.Find("CubeToMatch")->GetComponent<engine::Image>();
    EXPECT_EQ(picture->sprite(), game->cubeToMatch()->Icon());
    const auto* bar =
        world.Find("MatchItTimerBar")->FindChild("Fill")->GetComponent<engine::Image>();
    // The picture is compared with the game's own value, not with a constant, because the bar has
    // begun to drain by the time the start returns.
    EXPECT_FLOAT_EQ(bar->fillAmount(), game->timerFillAmount);
    EXPECT_LT(game->timerFillAmount, 1.0f);
    // Each case ends its game and runs a frame before the next one starts.
    game->Dispose();
    world.Step();
  }
  // The other variants' screens hide Match It's parts.
  ASSERT_NE(StartGame(world, {"StandardGame"}), nullptr);
  EXPECT_FALSE(driver.Shows("MatchItUIParts"));
}

// A first play opens with its instructions, which keep the in-game screen, and with it the
// display, from coming up: however long the player reads them, play begins with a target, and
// the first tap on its design is taken.
TEST_F(MatchItTest, AFirstPlayReadOnItsInstructionsBeginsWithATarget) {
  engine::LogCapture log;
  engine::Random::InitState(0x3A7C41u);
  ASSERT_TRUE(driver.Tap("MainMenuPlay"));
  ASSERT_TRUE(driver.Tap("ChooseGame_MatchIt"));
  ASSERT_TRUE(driver.Tap("OptionsStart"));
  ASSERT_TRUE(driver.WaitForState(State::instructions));
  world.RunFor(3.0f);  // longer than the display's wait
  ASSERT_TRUE(driver.Tap("InstructionsClose"));
  ASSERT_TRUE(driver.WaitForState(State::gameInProgress));
  auto* game = dynamic_cast<MatchIt*>(Game::current());
  ASSERT_NE(game, nullptr);
  world.RunFor(game->gameType()->assembleDuration + 0.25f);

  ASSERT_NE(game->cubeToMatch(), nullptr);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error,
                            "DBug: RegisteredUI didn't match game type within timeout period."));
  EXPECT_EQ(world.Find("CubeToMatch")->GetComponent<engine::Image>()->sprite(),
            game->cubeToMatch()->Icon());
  block = game->gameBlock();
  const Cube* tapped = TapOne(*game, true);
  ASSERT_NE(tapped, nullptr);
  EXPECT_NE(std::find(block->selectedCubes.begin(), block->selectedCubes.end(), tapped),
            block->selectedCubes.end());
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error,
                            "cubeToMatch is NULL, going to try selecting it again"));
}

TEST_F(MatchItTest, TheBarDrainsOnlyWhileTheGameIsInProgress) {
  MatchIt* game = Start();
  ASSERT_NE(game, nullptr);
  game->timerFillAmount = 1;
  world.RunFor(1.0f);
  // The speed is the share of the bar lost in a second, so a full bar after one second is one
  // minus the speed. The tolerance covers the rounding of 64 small subtractions.
  EXPECT_NEAR(game->timerFillAmount, 1.0f - game->timerSpeed, 1e-4f);

  ASSERT_TRUE(driver.Tap("GamePause"));
  ASSERT_TRUE(driver.WaitForState(State::gamePaused));
  // Read only once the paused state is reached, as frames before that may still drain the bar.
  // From then on nothing is subtracted, so the comparison can be exact.
  const float paused = game->timerFillAmount;
  world.RunFor(2.0f);
  EXPECT_EQ(game->timerFillAmount, paused);
  ASSERT_TRUE(driver.Tap("PausedResume"));
  ASSERT_TRUE(driver.WaitForState(State::gameInProgress));

  // The restart question is a message over the game: the bar stands while it asks.
  ASSERT_TRUE(driver.Tap("GameRestart"));
  // Gives the question time to come up before the bar is read.
  world.RunFor(0.5f);
  ASSERT_TRUE(driver.Shows("MessageDialogWindow"));
  const float asked = game->timerFillAmount;
  world.RunFor(2.0f);
  EXPECT_EQ(game->timerFillAmount, asked);
}

// With the first match of a game (no quick-match multiplier, no combo) the pair scores its
// points, and again four times the bar left as the player saw it at the tap: five times in all
// with a full bar. The bar fills up again only once the match has scored.
TEST_F(MatchItTest, AMatchScoresItsPointsAndABonusForTheBarLeft) {
  for (const float fill : {1.0f, 0.5f, 0.25f}) {
    SCOPED_TRACE(fill);
    MatchIt* game = Start();
    ASSERT_NE(game, nullptr);
    const int design = TargetDesign(*game);
    const int pairsOfIt = CountOf(*block, design);
    float shown = -1;
    auto bar = MatchIt::TimerBarFillUpdated.Add([&](float drained) { shown = drained; });
    float fillAtMatch = -1;
    float shownAtMatch = -1;
    int points = 0;
    auto matched = Game::PairMatched.Add([&](Cube*, Cube* tapped) {
      fillAtMatch = game->timerFillAmount;
      shownAtMatch = shown;
      points = tapped->familyMemberIndex + 15;
    });
    game->timerFillAmount = fill;
    ASSERT_TRUE(player.TapNextPairOf(design));
    world.Step();
    ASSERT_GT(shownAtMatch, fill - 0.05f);
    ASSERT_LE(shownAtMatch, fill);
    EXPECT_EQ(fillAtMatch, shownAtMatch);
    EXPECT_EQ(game->score(), points + static_cast<std::int64_t>(static_cast<float>(points) *
                                                                (shownAtMatch * 4.0f)));
    EXPECT_EQ(CountOf(*block, design), pairsOfIt - 2);
    EXPECT_NE(TargetDesign(*game), design);
    EXPECT_GT(game->timerFillAmount, 0.99f);
    game->Dispose();
    world.Step();
  }
}

TEST_F(MatchItTest, OnlyTheTargetTakesATap) {
  MatchIt* game = Start();
  ASSERT_NE(game, nullptr);
  int refused = 0;
  auto refusals = Game::TapRefused.Add([&](Cube*) { ++refused; });
  // Cleared after the start, so that the count below holds only what the taps play.
  engine::AudioLog::Clear();

  // Nothing chosen: another design is refused with the error sound and not chosen.
  ASSERT_NE(TapOne(*game, false), nullptr);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(engine::AudioLog::Count(SoundEffectNames::BlockErrorSFX), 1u);
  EXPECT_EQ(game->selectedCube(), nullptr);
  EXPECT_TRUE(block->selectedCubes.empty());

  // A target chosen: another design is refused and the choice stands.
  Cube* chosen = TapOne(*game, true);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(game->selectedCube(), chosen);
  ASSERT_NE(TapOne(*game, false), nullptr);
  EXPECT_EQ(refused, 2);
  EXPECT_EQ(game->selectedCube(), chosen);
  ASSERT_EQ(block->selectedCubes.size(), 1u);
  EXPECT_EQ(block->selectedCubes.front(), chosen);
}

TEST_F(MatchItTest, ARunOutBarTakesATargetPairATenthOfTheScoreAndFlashes) {
  struct Case {
    std::int64_t score;
    std::int64_t after;
  };
  // 3000 loses a tenth, 300. A score below zero is left alone: -50 would change if a tenth were
  // taken. A tenth of 9 is less than one point and is dropped, so 9 stays.
  for (const Case& c : {Case{3000, 2700}, Case{-50, -50}, Case{9, 9}, Case{-9, -9}}) {
    SCOPED_TRACE(c.score);
    MatchIt* game = Start();
    ASSERT_NE(game, nullptr);
    int misses = 0;
    auto missed = MatchIt::OnMissedIt.Add([&] { ++misses; });
    engine::AudioLog::Clear();
    const int design = TargetDesign(*game);
    const int pairsOfIt = CountOf(*block, design);
    const std::size_t cubes = block->cubes.size();
    // Kept from before the miss, because the target drawn after it raises the speed by a step.
    const float speed = game->timerSpeed;
    game->SetScoreValue(c.score);

    RunOut(*game);
    EXPECT_EQ(block->cubes.size(), cubes - 2);
    EXPECT_EQ(CountOf(*block, design), pairsOfIt - 2);
    EXPECT_EQ(game->score(), c.after);
    EXPECT_EQ(misses, 1);
    EXPECT_TRUE(driver.Shows("MissedIt"));
    EXPECT_EQ(engine::AudioLog::Count(SoundEffectNames::MatchItFailedSFX), 1u);
    // The old target's cube has left the block by now, yet its design can still be read through
    // the game.
    EXPECT_EQ(game->prevCubeToMatch()->textureIndex(), design);
    EXPECT_NE(TargetDesign(*game), design);
    EXPECT_FLOAT_EQ(game->timerSpeed, speed + MatchIt::kTimerSpeedStep);
    // Exactly full, unlike after a match: the refill comes after this frame's drain, and no
    // further frame has run.
    EXPECT_FLOAT_EQ(game->timerFillAmount, 1.0f);
    // A miss removes a pair as a pass does, but uses up no pass.
    EXPECT_EQ(game->remainingPasses(), MatchIt::kPasses);

    world.RunFor(MissedItText::kGrowDuration + 0.1f);
    EXPECT_FALSE(driver.Shows("MissedIt"));
    game->Dispose();
    world.Step();
  }
}

TEST_F(MatchItTest, ARunOutBarTakesTheChosenCubeWithItsPair) {
  MatchIt* game = Start();
  ASSERT_NE(game, nullptr);
  Cube* chosen = TapOne(*game, true);
  ASSERT_NE(chosen, nullptr);
  ASSERT_EQ(game->selectedCube(), chosen);
  RunOut(*game);
  // Looked up by pointer, not by design: the pair taken must include the very cube the player
  // chose, or the choice would point at a cube still in play.
  EXPECT_EQ(std::find(block->cubes.begin(), block->cubes.end(), chosen), block->cubes.end());
  EXPECT_EQ(game->selectedCube(), nullptr);
  EXPECT_TRUE(block->selectedCubes.empty());
  world.RunFor(0.5f);
  // The preview of the chosen cube has shrunk away, half a second being enough for it.
  EXPECT_EQ(world.Find("SelectedCube")->transform().localScale(), glm::vec3(0.0f));
}

TEST_F(MatchItTest, PassesRemoveTargetPairsFreelyUntilTheLastOneSwitchesTheButtonOff) {
  MatchIt* game = Start();
  ASSERT_NE(game, nullptr);
  game->SetScoreValue(1000);
  engine::AudioLog::Clear();
  for (int pass = 1; pass <= MatchIt::kPasses; ++pass) {
    SCOPED_TRACE(pass);
    const int design = TargetDesign(*game);
    const int pairsOfIt = CountOf(*block, design);
    const std::size_t cubes = block->cubes.size();
    game->timerFillAmount = 0.25f;
    ASSERT_TRUE(driver.Tap("MatchItPass"));
    // Full for the new target, less at most the frame that delivered the tap.
    EXPECT_GE(game->timerFillAmount, 1.0f - game->timerSpeed * kFrame);
    EXPECT_EQ(block->cubes.size(), cubes - 2);
    EXPECT_EQ(CountOf(*block, design), pairsOfIt - 2);
    EXPECT_NE(TargetDesign(*game), design);
    EXPECT_EQ(game->remainingPasses(), MatchIt::kPasses - pass);
    EXPECT_EQ(driver.TextOf("PassesText"),
              std::to_string(MatchIt::kPasses - pass) + " Passes remaining");
    EXPECT_EQ(PassControl()->interactable(), pass < MatchIt::kPasses);
  }
  EXPECT_EQ(game->score(), 1000);
  EXPECT_FALSE(driver.Shows("MissedIt"));
  EXPECT_EQ(engine::AudioLog::Count(SoundEffectNames::CubesMatchSFX),
            static_cast<std::size_t>(MatchIt::kPasses));

  const std::size_t cubes = block->cubes.size();
  driver.Tap("MatchItPass");
  world.Step();
  EXPECT_EQ(block->cubes.size(), cubes);
  EXPECT_EQ(game->remainingPasses(), 0);

  ASSERT_TRUE(driver.Tap("GameRestart"));
  world.RunFor(0.5f);
  ASSERT_TRUE(driver.Tap("MessageDialogYes"));
  ASSERT_TRUE(driver.WaitForState(State::gameInProgress));
  EXPECT_EQ(game->remainingPasses(), MatchIt::kPasses);
  EXPECT_TRUE(PassControl()->interactable());
  EXPECT_EQ(driver.TextOf("PassesText"), "5 Passes remaining");
  EXPECT_EQ(game->score(), 0);
}

TEST_F(MatchItTest, APassOnTheLastPairWinsTheGame) {
  MatchIt* game = Start();
  ASSERT_NE(game, nullptr);
  const int design = TargetDesign(*game);
  // Every other cube leaves, pair by pair, and one pair of the target stays.
  for (;;) {
    std::vector<Cube*> leaving;
    int targetsKept = 0;
    for (Cube* cube : block->cubes) {
      if (cube->textureIndex() == design && targetsKept < 2) {
        ++targetsKept;
        continue;
      }
      if (leaving.empty() || leaving.front()->textureIndex() == cube->textureIndex())
        leaving.push_back(cube);
      if (leaving.size() == 2) break;
    }
    if (leaving.size() < 2) break;
    block->RemoveSpecificCubes(leaving[0], leaving[1]);
  }
  ASSERT_EQ(block->cubes.size(), 2u);
  ASSERT_TRUE(driver.Tap("MatchItPass"));
  EXPECT_TRUE(block->cubes.empty());
  ASSERT_TRUE(driver.WaitForState(State::pointsGameWon));
  EXPECT_TRUE(Game::LastGameWon());
}

TEST_F(MatchItTest, TargetsNeverRepeatADesignInARowAndEachOneSpeedsTheBar) {
  MatchIt* game = Start();
  ASSERT_NE(game, nullptr);
  // The first target was the first draw.
  for (int draw = 2; draw <= 10; ++draw) {
    // Read before the draw, which moves the current target to prevCubeToMatch().
    const int previous = TargetDesign(*game);
    game->SelectCubeToMatch();
    EXPECT_NE(TargetDesign(*game), previous) << draw;
    EXPECT_EQ(game->prevCubeToMatch()->textureIndex(), previous);
  }
  // Ten draws in all, the one at the start and nine here, so this is the starting speed plus ten
  // steps.
  EXPECT_NEAR(game->timerSpeed, 0.072f, 1e-6f);
  game->timerFillAmount = 1;
  world.RunFor(1.0f);
  EXPECT_NEAR(game->timerFillAmount, 1.0f - 0.072f, 1e-4f);
  // No cube leaves during these draws, so other designs remain to choose from, and a repeat could
  // only come from the draw itself.
  for (int draw = 0; draw < 300; ++draw) {
    const int previous = TargetDesign(*game);
    game->SelectCubeToMatch();
    ASSERT_NE(TargetDesign(*game), previous) << draw;
  }
}

TEST_F(MatchItTest, WithoutItsDisplayTheGameLogsEveryFrameAndATapDrawsTheTarget) {
  // Done before the start, because a game that finds its display draws its first target by itself.
  engine::Destroy(world.Find("MatchItUIParts"));
  world.Step();
  // Opened before the start, so that the messages logged during the fly-in are counted too.
  engine::LogCapture log;
  MatchIt* game = Start();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->cubeToMatch(), nullptr);
  const auto timeouts = [&] {
    int count = 0;
    for (const auto& entry : log.entries())
      count += entry.message == "DBug: RegisteredUI didn't match game type within timeout period."
                   ? 1
                   : 0;
    return count;
  };
  // StartGame ran the fly-in, longer than the wait for the display.
  const int logged = timeouts();
  EXPECT_GT(logged, 0);
  world.Steps(3);
  // One message for each frame, so three steps add exactly three.
  EXPECT_EQ(timeouts(), logged + 3);

  // The tap on a cube that shows draws a target first, then counts only on the target's design.
  bool tapped = false;
  for (Cube* cube : block->cubes)
    if ((tapped = player.Tap(*cube))) break;
  ASSERT_TRUE(tapped);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "cubeToMatch is NULL, going to try selecting it again"));
  EXPECT_NE(game->cubeToMatch(), nullptr);
}

TEST_F(MatchItTest, ARunOutWithNoTargetLetsTheChoiceGoAndDrawsOne) {
  engine::Destroy(world.Find("MatchItUIParts"));
  world.Step();
  engine::LogCapture log;
  MatchIt* game = Start();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->cubeToMatch(), nullptr);
  const std::size_t cubes = block->cubes.size();
  // Works without a target too, as the speed is above zero before the first draw.
  RunOut(*game);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "cubeToMatch is NULL, clearing any selected cubes"));
  // Without a target there is no design to take a pair of, so the block stays whole.
  EXPECT_EQ(block->cubes.size(), cubes);
  EXPECT_NE(game->cubeToMatch(), nullptr);
}

// The name becomes part of the test's name, where GoogleTest allows only letters, digits and
// underscores, and it must differ between cases.
struct BotCase {
  const char* name;
  bool sphere;
  bool fixed;
};

class MatchItBotTest : public MatchItTest, public ::testing::WithParamInterface<BotCase> {};

// A seeded player clears the block through the pointer, from the choose-game window on:
// targets it can see, passes where it cannot, and waits out the bar when the passes are gone.
TEST_P(MatchItBotTest, ASeededPlayerPlaysItToItsEnd) {
  const BotCase& c = GetParam();
  // Seeded before the menus, since the game and its block are made on the way through them.
  engine::Random::InitState(0xC0FFEEu);
  ASSERT_TRUE(driver.StartThroughMenus({"MatchIt", c.sphere, c.fixed}));
  auto* game = dynamic_cast<MatchIt*>(Game::current());
  ASSERT_NE(game, nullptr);
  // Counted before the play, which empties the block.
  const int pairs = static_cast<int>(game->gameBlock()->cubes.size()) / 2;
  MatchItPlayer bot(world);
  const MatchItPlayer::Outcome outcome = bot.Play();
  // Each pair leaves in exactly one of three ways: tapped, passed, or taken when the bar runs out.
  // The three counts must therefore add up to the pairs dealt.
  EXPECT_EQ(outcome.pairsTapped + outcome.passesUsed + outcome.targetsWaitedOut, pairs);
  // Keeps the run a test of tapping: a bot that mostly passed or waited could clear the block as
  // well.
  EXPECT_GT(outcome.pairsTapped, pairs / 2);
  EXPECT_LE(outcome.passesUsed, c.fixed ? MatchIt::kFixedRotationPasses : MatchIt::kPasses);
  EXPECT_TRUE(game->gameBlock()->cubes.empty());
  ASSERT_TRUE(driver.WaitForState(State::pointsGameWon));
  EXPECT_GT(game->score(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MatchItBotTest,
                         ::testing::Values(BotCase{"Cube", false, false},
                                           BotCase{"FixedSphere", true, true}),
                         [](const ::testing::TestParamInfo<BotCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
