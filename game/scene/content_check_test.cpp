// The start-up content check passes the shipped assets and names the file and the field of
// every problem in a broken copy, so that the app's own run fails on it.

#include "game/scene/content_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/testing/content_copy.h"
#include "game/testing/game_test_world.h"

namespace {

// Paths relative to the content root. A constant serves twice: it tells a case which file to
// damage, and it is the file the expected problem must carry, compared whole in Reports. An asset
// that is moved or renamed therefore needs its path changed here too.
const std::string kStandard = "Game Type Assets/StandardGame.json";
const std::string kLimited = "Game Type Assets/LimitedTimeGame.json";
const std::string kCatalogue = "Cubes/CubesCollection.json";
const std::string kSound = "Settings/Sound Settings.json";
const std::string kRemote = "Settings/Remote Config Settings.json";
const std::string kDeployment = "Deployment/Deployment Settings.json";
const std::string kReward14 = "Reward Assets/Bonus Reward Level 14.json";
const std::string kReward13 = "Reward Assets/Bonus Reward Level 13.json";
const std::string kSweetShop =
    "Unlock Requirements/Collected Family Unlock Requirements/Sweet Shop Unlock Requirement.json";
const std::string kSushiBar =
    "Unlock Requirements/Collected Quality Unlock Requirements/Sushi Bar Unlock Requirement.json";

// What the start-up check of a game world on that content finds.
std::vector<ContentProblem> ProblemsOf(const ContentCopy& content) {
  // The check has run by the time the world is built. The list goes back by value because the
  // world ends with this function.
  GameTestWorld world(content.root());
  return world.contentProblems();
}

// The file and the field must match exactly, while `what` need only occur somewhere in the
// problem's text, so a case can pin the telling part ("at least 7.13") and leave the wording free.
// An empty `what` is found in any text and so asks for the file and the field alone.
bool Reports(const std::vector<ContentProblem>& problems, const std::string& file,
             const std::string& field, const std::string& what) {
  for (const ContentProblem& p : problems)
    if (p.file == file && p.field == field && p.what.find(what) != std::string::npos) return true;
  return false;
}

// Feeds the failure message of an expectation, so that a failed case shows what the check did
// find, one indented line per problem.
std::string Listed(const std::vector<ContentProblem>& problems) {
  std::string text;
  for (const ContentProblem& p : problems) text += "  " + p.Describe() + "\n";
  return text;
}

TEST(ContentCheckTest, TheShippedContentIsWhole) {
  // Capturing starts before the world is made, because the check logs while the world starts up; a
  // capture opened afterwards would miss its errors.
  engine::LogCapture log;
  GameTestWorld world;
  const std::vector<ContentProblem>& problems = world.contentProblems();
  EXPECT_TRUE(problems.empty()) << Listed(problems);
  // Wider than the list being empty: an error logged by anything else during start-up fails the
  // test as well.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// One way to break the content, with the problem it must lead to. The test body is the same for
// all of them, so a new case is one more entry in the list below.
struct Damage {
  // Becomes the last part of the test's name, so GoogleTest needs it to be unique and free of
  // spaces and punctuation.
  const char* name;
  std::function<void(const ContentCopy&)> apply;
  // Usually the damaged file's path, but a removed asset goes by its bare name
  // ("CubesCollection"), and a level without a reward is reported against the folder ("Reward
  // Assets").
  std::string file;
  std::string field;
  std::string what;
};

// Adds nothing to the base; it gives TEST_P and the instantiation below a common name, which must
// stay the same in both.
class ContentCheckDamageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(ContentCheckDamageTest, NamesTheFileAndTheField) {
  const Damage& damage = GetParam();
  // A copy per case, made inside the test, so that one case's damage cannot show up in another's
  // problems.
  ContentCopy content;
  damage.apply(content);
  // The damage has to be in place before ProblemsOf makes the world, and the capture has to be
  // open by then as well.
  engine::LogCapture log;
  const std::vector<ContentProblem> problems = ProblemsOf(content);
  // Asks that the expected problem is among those found, not that it is the only one, since one
  // damage may upset more than one rule.
  EXPECT_TRUE(Reports(problems, damage.file, damage.field, damage.what)) << Listed(problems);
  // And the log has it, for the run that finds it.
  const std::string logged = damage.field.empty() ? damage.file : damage.file + ": " + damage.field;
  // Looks for "Content: Game Type Assets/StandardGame.json: blockSize" when there is a field, and
  // for "Content: CubesCollection" when the file as a whole is at fault.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Content: " + logged));
}

INSTANTIATE_TEST_SUITE_P(
    Assets, ContentCheckDamageTest,
    ::testing::Values(
        Damage{"GameTypeLosesAKey",
               [](const ContentCopy& c) { c.Replace(kStandard, "\"blockSize\": 6,", ""); },
               kStandard, "blockSize", "missing"},
        Damage{"GameTypeWithAWrongType",
               [](const ContentCopy& c) {
                 // Unlike a missing key, a value of the wrong type is expected against the whole
                 // file: the field is empty and the key appears in the text instead.
                 c.Replace(kStandard, "\"blockSize\": 6", "\"blockSize\": \"six\"");
               },
               kStandard, "", "blockSize"},
        Damage{"SphereTooSmallForItsCubes",
               [](const ContentCopy& c) {
                 // 4.8 is below the 7.13 this game's cubes need, while the shipped 7.25 just
                 // clears it.
                 c.Replace(kLimited, "\"sphereRadius\": 7.25", "\"sphereRadius\": 4.8");
               },
               kLimited, "sphereRadius", "at least 7.13"},
        Damage{
            "UnknownGameClass",
            [](const ContentCopy& c) { c.Replace(kStandard, "\"PointsGame\"", "\"ChessGame\""); },
            kStandard, "gameClassName", "ChessGame"},
        Damage{"UnknownBlockTemplate",
               [](const ContentCopy& c) {
                 c.Replace(kStandard, "\"GameBlockTemplate\"", "\"Pyramid\"");
               },
               kStandard, "gameBlockTemplate", "Pyramid"},
        Damage{"ZoomTheWrongWayRound",
               [](const ContentCopy& c) {
                 // The problem is filed under the near limit that was changed, and its text must
                 // name the far limit it conflicts with.
                 c.Replace(kStandard, "\"zoomNear\": 2.0", "\"zoomNear\": 40.0");
               },
               kStandard, "zoomNear", "zoomFar"},
        Damage{"TheCapsRewardMissing", [](const ContentCopy& c) { c.Remove(kReward14); },
               "Reward Assets", "", "no reward for level 14"},
        Damage{"ALevelRewardedTwice",
               [](const ContentCopy& c) {
                 // Both files now claim level 13. The problem is expected on the level 14 file,
                 // with the path of the other claimant in its text.
                 c.Replace(kReward14, "\"bonusLevel\": 14", "\"bonusLevel\": 13");
               },
               kReward14, "bonusLevel", kReward13},
        Damage{"ARewardRangeBackwards",
               [](const ContentCopy& c) { c.Replace(kReward13, "\"x\": 100", "\"x\": 130"); },
               kReward13, "coinsRange", "130 to 120"},
        Damage{"CatalogueCutShort",
               [](const ContentCopy& c) { c.Write(kCatalogue, "{\"families\": [ {"); }, kCatalogue,
               "", "does not read"},
        Damage{"CatalogueMissing", [](const ContentCopy& c) { c.Remove(kCatalogue); },
               "CubesCollection", "", "missing"},
        Damage{"DesignWithoutAPicture",
               [](const ContentCopy& c) { c.Replace(kCatalogue, "\"1F34E\"", "\"apple\""); },
               kCatalogue, "families[0].members[0].codePoint", "apple"},
        Damage{"FamilyNamedTwice",
               [](const ContentCopy& c) {
                 // The second family takes the first one's name; the later entry is reported and
                 // the text points back to the earlier.
                 c.Replace(kCatalogue, "\"Vegetable Garden\"", "\"Fruit Bowl\"");
               },
               kCatalogue, "families[1].familyName", "families[0]"},
        Damage{"RequirementFileMissing", [](const ContentCopy& c) { c.Remove(kSweetShop); },
               kCatalogue, "families[3]._unlockRequirement", "Sweet Shop Unlock Requirement"},
        Damage{"RequirementOfAnUnknownFamily",
               [](const ContentCopy& c) { c.Replace(kSweetShop, "Fruit Bowl", "Fruit Bowls"); },
               kSweetShop, "requiredFamilyName", "Fruit Bowls"},
        Damage{"RequirementWithoutItsAmount",
               [](const ContentCopy& c) { c.Write(kSushiBar, "{\"requiredFamilyQuality\": 1}"); },
               kSushiBar, "requiredAmount", "missing"},
        Damage{"AnEffectTheGamePlaysIsNotListed",
               [](const ContentCopy& c) { c.Replace(kSound, "\"BlockError\",", ""); }, kSound,
               "clips", "BlockError"},
        Damage{"PlayerRoutedToNoGroup",
               [](const ContentCopy& c) {
                 c.Replace(kSound, "\"mixerGroup\": \"SFX\"", "\"mixerGroup\": \"Effects\"");
               },
               kSound, "sfxSourceTemplate.mixerGroup", "Effects"},
        Damage{"RewardRangeUpsideDown",
               [](const ContentCopy& c) {
                 // Raises the minimum from 75 to 175 and leaves the maximum alone, so the pair is
                 // out of order though each key is still present.
                 c.Replace(kRemote, "\"SpeedGameMinCoins\": 75", "\"SpeedGameMinCoins\": 175");
               },
               kRemote, "SpeedGameMinCoins", "SpeedGameMaxCoins"},
        // Held to the range of every remote answer: above 50 % a few wins would leave no time.
        Damage{"ATimeLimitCutBeyondItsRange",
               [](const ContentCopy& c) {
                 c.Replace(kRemote, "\"TimeGameTimeLimitReductionAmount\": 5.0",
                           "\"TimeGameTimeLimitReductionAmount\": 60.0");
               },
               kRemote, "TimeGameTimeLimitReductionAmount", "outside 0 to 50"},
        Damage{"RemoteDefaultsMissing", [](const ContentCopy& c) { c.Remove(kRemote); },
               "Remote Config Settings", "", "missing"},
        // A size whose cube count overflows an int, and one merely far too big to deal.
        Damage{"ABlockTooLargeToCount",
               [](const ContentCopy& c) {
                 // 2000 cubed is 8,000,000,000, past the 2,147,483,647 a 32-bit int holds, so the
                 // size must be refused before its cubes are counted in one.
                 c.Replace(kStandard, "\"blockSize\": 6", "\"blockSize\": 2000");
               },
               kStandard, "blockSize", "2000 is above"},
        Damage{"ABlockTooLargeToDeal",
               [](const ContentCopy& c) {
                 // 40 cubed is 64,000, which an int holds easily, so only a limit on the size
                 // itself can refuse it.
                 c.Replace(kStandard, "\"blockSize\": 6", "\"blockSize\": 40");
               },
               kStandard, "blockSize", "40 is above"},
        Damage{"DeploymentMissing", [](const ContentCopy& c) { c.Remove(kDeployment); },
               "Deployment Settings", "", "missing"},
        Damage{"DeploymentWithoutItsSalt",
               [](const ContentCopy& c) { c.Replace(kDeployment, "\"cipherSalt\"", "\"salt\""); },
               kDeployment, "cipherSalt", "missing"}),
    [](const ::testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

// Breaks four files in one copy, so a check that stopped at its first problem, or at its first bad
// file, would fall short.
TEST(ContentCheckTest, ReportsEveryProblemNotJustTheFirst) {
  ContentCopy content;
  content.Replace(kStandard, "\"zoomNear\": 2.0", "\"zoomNear\": 40.0");
  content.Replace(kLimited, "\"sphereRadius\": 7.25", "\"sphereRadius\": 4.8");
  content.Replace(kCatalogue, "\"1F34E\"", "\"apple\"");
  content.Replace(kSound, "\"BlockError\",", "");
  const std::vector<ContentProblem> problems = ProblemsOf(content);
  // The exact count also rules out repeats and follow-on problems: each of the four edits must
  // give one problem and no more.
  EXPECT_EQ(problems.size(), 4u) << Listed(problems);
  EXPECT_TRUE(Reports(problems, kStandard, "zoomNear", ""));
  EXPECT_TRUE(Reports(problems, kLimited, "sphereRadius", ""));
  EXPECT_TRUE(Reports(problems, kCatalogue, "families[0].members[0].codePoint", ""));
  // The text is asked for here because the field "clips" covers the whole list and does not say
  // which clip is absent.
  EXPECT_TRUE(Reports(problems, kSound, "clips", "BlockError"));
}

}  // namespace
