/*
 * Reads the game's shipped JSON assets and gathers whatever is wrong in them as a list of
 * problems, each with a file, a field and a reason. ContentCheck::Run drives one Checker through
 * its passes, logs each problem as an error and returns the list, which is empty when nothing was
 * found. The passes share state, so their order matters: the requirements are read first, the
 * catalogue is checked against them, and the required families and game types are then checked
 * against the catalogue. A pass that cannot read its asset reports that and leaves the rest to go
 * on, so one run shows as many problems as it can.
 */
#include "game/scene/content_check.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/resources/resources.h"
#include "game/block/cube_atlas.h"
#include "game/block/cubes_collection.h"
#include "game/block/family.h"
#include "game/block/game_block.h"
#include "game/collection/collected_family_unlock_requirement.h"
#include "game/collection/collected_quality_unlock_requirement.h"
#include "game/economy/bonus_reward.h"
#include "game/economy/daily_bonus_manager.h"
#include "game/persistence/deployment_settings.h"
#include "game/persistence/remote_config_manager.h"
#include "game/persistence/remote_setting_ranges.h"
#include "game/rules/game_type.h"
#include "game/settings/game_audio_mixer.h"
#include "game/settings/sound_manager.h"
#include "game/settings/sound_settings.h"

namespace {

namespace fs = std::filesystem;

// The game classes a game type may name: the six variants of the rules, whether or not this
// build has them all yet.
constexpr std::array<std::string_view, 6> kGameClasses = {
    "PointsGame", "TimedGame", "SpeedCube", "MatchIt", "CubeBuilder", "PictureSearch"};

// The effects the game plays by name; each must be among the sound settings' clips.
constexpr std::array<const char*, 13> kPlayedEffects = {
    Velmor::Sound::SoundManager::BlockErrorSFX,      Velmor::Sound::SoundManager::CubeSelectedSFX,
    Velmor::Sound::SoundManager::CubeDeselectedSFX,  Velmor::Sound::SoundManager::CubesMatchSFX,
    Velmor::Sound::SoundManager::HiScoreSFX,         Velmor::Sound::SoundManager::GameLostSFX,
    Velmor::Sound::SoundManager::CollectionBonusSFX, Velmor::Sound::SoundManager::GameWonSFX,
    Velmor::Sound::SoundManager::MatchItFailedSFX,   Velmor::Sound::SoundManager::ComboAchievedSFX,
    Velmor::Sound::SoundManager::TreasureChestSFX,   Velmor::Sound::SoundManager::ShowRewardSFX,
    Velmor::Sound::SoundManager::HighlightSlotSFX};

// Qualities run from 0 to 5. The messages that refuse a quality spell out "0 to 5" themselves, so
// they have to change together with this number.
constexpr int kQualityCount = 6;
// How many pairs one design adds to its family's pool. CheckGameType multiplies it by the number
// of designs to learn how many pairs a family can give.
constexpr int kPairsMadePerDesign = CubesCollection::kDefaultPoolElementCount;
// At 16 a block has 16 * 16 * 16 = 4096 cubes, and SmallestSphereRadius already compares 8,386,560
// pairs of points for it.
constexpr int kMostBlockSize = 16;

// Numbers as a person writes them: 4.8, not 4.800000.
std::string Num(float value) {
  // std::to_string writes six decimals, so 4.8 arrives as "4.800000" and 100 as "100.000000".
  std::string text = std::to_string(value);
  // The search stops at the last character that is not a zero, which for a whole number is the
  // point. So "100.000000" becomes "100." and keeps the zeros before the point.
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// The constraint leaves floating-point values to the overload above; without it a double would
// match this template better and keep its trailing zeros.
template <class T>
requires std::is_integral_v<T> std::string Num(T value) {
  return std::to_string(value);
}

// Accepts one to six hexadecimal digits, such as 1F600. A prefix like "U+" or "0x" is refused,
// because 'U', '+' and 'x' are not hexadecimal digits.
bool IsCodePoint(const std::string& text) {
  return !text.empty() && text.size() <= 6 && std::all_of(text.begin(), text.end(), [](char c) {
    // isxdigit is undefined for negative values other than EOF, and a plain char holding a
    // non-ASCII byte may be negative, hence the cast.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
  });
}

// The smallest radius at which no two unturned unit cubes on the sphere of `count` points cut
// into each other: every two must be a side apart along some axis.
float SmallestSphereRadius(int count) {
  const std::vector<glm::vec3> points = GameBlock::CubePositions::PointsOnSphere(count);
  // Starts at infinity so that the first pair replaces it. With fewer than two points it stays
  // infinite, which the return line turns into 0.
  float closest = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < points.size(); ++i) {
    for (std::size_t j = i + 1; j < points.size(); ++j) {
      const glm::vec3 d = glm::abs(points[i] - points[j]);
      // Two axis-aligned unit cubes stay clear if their centres are at least 1 apart on one axis,
      // so the widest axis decides for a pair, and the pair with the smallest such gap decides for
      // the sphere.
      closest = std::min(closest, std::max({d.x, d.y, d.z}));
    }
  }
  // Scaling the points by a radius scales the gaps too, so the radius must bring the smallest gap
  // up to 1: a gap of 0.25 needs a radius of 4. Two points in the same place give 0 here instead
  // of a division by zero.
  return closest > 0 && std::isfinite(closest) ? 1.0f / closest : 0.0f;
}

// Holds the state of one run: the problems found so far, and what the early passes learn for the
// later ones. The passes return nothing; they report through Add and go on.
class Checker {
 public:
  // Kept in the order found. Run moves the list out at the end, so the Checker is spent after
  // that.
  std::vector<ContentProblem> problems;

  // An empty field means that the problem concerns the whole file or folder; Describe then leaves
  // the field out.
  void Add(const std::string& file, std::string field, std::string what) {
    problems.push_back({file, std::move(field), std::move(what)});
  }

  // The asset's file as the report names it.
  static std::string FileOf(const std::string& assetName) {
    // An asset without a path is reported under its asset name, so a missing file still has
    // something to be called by.
    const std::optional<fs::path> path = engine::Resources::PathOf(assetName);
    if (!path) return assetName;
    // lexically_relative works on the text of the paths alone and does not touch the disk;
    // generic_string writes forward slashes on every platform.
    return path->lexically_relative(engine::Resources::Root()).generic_string();
  }

  // Reads the asset strictly: a file that is missing or does not read, and every field it
  // leaves out, is a problem. nullopt when there is nothing to check further.
  template <class T>
  std::optional<T> Read(const std::string& assetName) {
    const std::string file = FileOf(assetName);
    const std::optional<std::string> text = engine::Resources::LoadText(assetName);
    if (!text) {
      Add(file, "", "is missing");
      return std::nullopt;
    }
    // A JsonError from either call below ends as one problem for the file and a nullopt, so broken
    // text does not stop the other passes.
    try {
      // Absent keys are reported without ending the read. If the read then succeeds, the caller
      // still gets a value and checks its other fields.
      for (std::string& key : engine::Json::AbsentKeys<T>(*text))
        Add(file, std::move(key), "is missing");
      return engine::Json::Read<T>(*text);
    } catch (const engine::JsonError& e) {
      Add(file, "", std::string("does not read: ") + e.what());
      return std::nullopt;
    }
  }

  void ReadRequirements();
  void CheckCatalogue();
  void CheckRequiredFamilies();
  void CheckGameTypes();
  void CheckSoundSettings();
  void CheckRemoteDefaults();
  void CheckRewardAssets();
  void CheckDeployment();

 private:
  void CheckFamily(const std::string& file, const std::string& at, const Family& family);
  void CheckGameType(const std::string& file, const GameType& type);
  void CheckPlayerTemplate(const std::string& file, const std::string& at,
                           const Velmor::Sound::AudioSourceTemplate& player);
  void CheckRange(const std::string& file, const char* minName, int min, const char* maxName,
                  int max);
  void CheckFraction(const std::string& file, const char* name, float value);

  // What the other checks need from the catalogue and the requirements.
  std::optional<CubesCollection> catalogue_;
  // Names of the requirement assets of both kinds that could be read. CheckFamily looks a family's
  // _unlockRequirement up here, so it must be filled before the catalogue is checked.
  std::set<std::string> requirements_;
  // Asset name and content of the requirements that name a family. They are kept because those
  // names can be resolved only once catalogue_ is read.
  std::vector<std::pair<std::string, CollectedFamilyUnlockRequirement>> familyRequirements_;
};

// Fills catalogue_, which stays empty if the asset does not read; the later passes test for that.
// Rules across families are checked here, and those within one family in CheckFamily.
void Checker::CheckCatalogue() {
  catalogue_ = Read<CubesCollection>(CubesCollection::kAssetName);
  if (!catalogue_) return;
  const std::string file = FileOf(CubesCollection::kAssetName);
  const std::vector<Family>& families = catalogue_->families;
  if (families.empty()) Add(file, "families", "holds no family");
  if (static_cast<int>(families.size()) > CubeAtlas::kRows)
    Add(file, "families",
        "holds " + Num(families.size()) + " families; the atlas has rows for " +
            Num(CubeAtlas::kRows));
  // Maps each family name to the first index that uses it, so that a repeated name can be reported
  // together with its first holder.
  std::map<std::string, std::size_t> names;
  bool anyOpen = false;
  for (std::size_t i = 0; i < families.size(); ++i) {
    const std::string at = "families[" + Num(i) + "]";
    const Family& family = families[i];
    // emplace leaves an existing entry alone. If families 2, 5 and 7 share a name, the problems
    // for 5 and 7 both point to families[2].
    const auto [first, added] = names.emplace(family.familyName, i);
    if (!added)
      Add(file, at + ".familyName",
          "'" + family.familyName + "' is the name of families[" + Num(first->second) + "] too");
    // A family without an unlock requirement is open from the start, and the catalogue needs at
    // least one.
    anyOpen |= family._unlockRequirement.empty();
    CheckFamily(file, at, family);
  }
  if (!families.empty() && !anyOpen)
    Add(file, "families", "no family is open from the start: every one has an unlock requirement");
}

// Expects requirements_ to be filled already; otherwise each family with a requirement would be
// reported as naming a missing one. The `at` argument, such as "families[3]", prefixes the field
// names in the report.
void Checker::CheckFamily(const std::string& file, const std::string& at, const Family& family) {
  if (family.familyName.empty()) Add(file, at + ".familyName", "is empty");
  const int quality = static_cast<int>(family.quality);
  if (quality < 0 || quality >= kQualityCount)
    Add(file, at + ".quality", Num(quality) + " is no quality (0 to 5)");
  if (!family._unlockRequirement.empty() && !requirements_.contains(family._unlockRequirement))
    Add(file, at + "._unlockRequirement",
        "names '" + family._unlockRequirement + "', which is missing or does not read");
  const std::pair<const char*, float> multipliers[] = {
      {".scoreBonusMultiplier", family.scoreBonusMultiplier},
      {".coinCostMultiplier", family.coinCostMultiplier},
      {".fragmentCostMultiplier", family.fragmentCostMultiplier}};
  // The test is written as !(value >= 0) because comparisons with NaN are false, so NaN is refused
  // too. isfinite adds infinity to the refused values; 0 is accepted.
  for (const auto& [name, value] : multipliers)
    if (!(value >= 0) || !std::isfinite(value)) Add(file, at + name, Num(value) + " is negative");
  const std::size_t members = family.members.size();
  if (members == 0) Add(file, at + ".members", "holds no design");
  if (members > static_cast<std::size_t>(Family::kSlotsPerFamily))
    Add(file, at + ".members",
        "holds " + Num(members) + " designs; a family has room for " +
            Num(Family::kSlotsPerFamily));
  // Goes through all the designs, also those beyond the family's room, so their own mistakes are
  // reported in the same run.
  for (std::size_t m = 0; m < members; ++m) {
    const std::string member = at + ".members[" + Num(m) + "]";
    const CubeDesign& design = family.members[m];
    if (design.name.empty()) Add(file, member + ".name", "is empty");
    if (!IsCodePoint(design.codePoint))
      Add(file, member + ".codePoint",
          "'" + design.codePoint + "' is not a code point in hexadecimal");
  }
}

// Must run before CheckCatalogue. It reads both kinds of requirement into requirements_ and keeps
// those that name a family for CheckRequiredFamilies.
void Checker::ReadRequirements() {
  for (const std::string& name :
       engine::Resources::AssetNames(CollectedFamilyUnlockRequirement::kAssetFolder)) {
    auto requirement = Read<CollectedFamilyUnlockRequirement>(name);
    if (!requirement) continue;
    // Recorded before the amount is checked: a requirement with a negative amount still exists, so
    // the families that name it are not reported as well.
    requirements_.insert(name);
    if (requirement->requiredAmount < 0)
      Add(FileOf(name), "requiredAmount", Num(requirement->requiredAmount) + " is negative");
    // Comes last in the loop because it moves the requirement away.
    familyRequirements_.emplace_back(name, std::move(*requirement));
  }
  for (const std::string& name :
       engine::Resources::AssetNames(CollectedQualityUnlockRequirement::kAssetFolder)) {
    const auto requirement = Read<CollectedQualityUnlockRequirement>(name);
    if (!requirement) continue;
    requirements_.insert(name);
    const std::string file = FileOf(name);
    // Taken as a number so that it can be held against the range of qualities.
    const int quality = static_cast<int>(requirement->requiredFamilyQuality);
    if (quality < 0 || quality >= kQualityCount)
      Add(file, "requiredFamilyQuality", Num(quality) + " is no quality (0 to 5)");
    if (requirement->requiredAmount < 0)
      Add(file, "requiredAmount", Num(requirement->requiredAmount) + " is negative");
  }
}

void Checker::CheckRequiredFamilies() {
  // Without a catalogue each name would look unknown, and the one real problem, already reported,
  // would be buried.
  if (!catalogue_) return;
  for (const auto& [name, requirement] : familyRequirements_) {
    const std::string& required = requirement.requiredFamilyName;
    // The names are compared exactly, so a difference in case or spacing counts as an unknown
    // family.
    const bool known =
        std::any_of(catalogue_->families.begin(), catalogue_->families.end(),
                    [&](const Family& family) { return family.familyName == required; });
    if (!known)
      Add(FileOf(name), "requiredFamilyName",
          "'" + requirement.requiredFamilyName + "' is no family of the catalogue");
  }
}

void Checker::CheckGameTypes() {
  const std::vector<std::string> names = engine::Resources::AssetNames(GameType::kAssetFolder);
  // With no game type there is no asset to blame, so the folder itself stands as the file.
  if (names.empty()) Add(GameType::kAssetFolder, "", "holds no game type");
  for (const std::string& name : names) {
    std::optional<GameType> type = Read<GameType>(name);
    if (!type) continue;
    type->name = name;
    CheckGameType(FileOf(name), *type);
  }
}

// Fields that stand alone are checked first. The block size comes after them because the pool and
// sphere checks are computed from it, and a size out of bounds returns before either.
void Checker::CheckGameType(const std::string& file, const GameType& type) {
  if (std::find(kGameClasses.begin(), kGameClasses.end(), type.gameClassName) == kGameClasses.end())
    Add(file, "gameClassName", "'" + type.gameClassName + "' names no game class");
  if (type.cubeLeaderboardID.empty()) Add(file, "cubeLeaderboardID", "is empty");
  if (type.fixedCubeLeaderboardID.empty()) Add(file, "fixedCubeLeaderboardID", "is empty");
  // The sphere's leaderboards are needed only when the type offers the shape; the cube's two are
  // needed for every type.
  if (type.allowSphereShape && type.sphereLeaderboardID.empty())
    Add(file, "sphereLeaderboardID", "is empty, and the type offers a sphere");
  if (type.allowSphereShape && type.fixedSphereLeaderboardID.empty())
    Add(file, "fixedSphereLeaderboardID", "is empty, and the type offers a sphere");
  // An empty template name is accepted; only a name that leads to no template is a problem.
  if (!type.gameBlockTemplate.empty() && !engine::Resources::HasTemplate(type.gameBlockTemplate))
    Add(file, "gameBlockTemplate", "'" + type.gameBlockTemplate + "' is no block template");
  if (!(type.assembleDuration >= 0)) Add(file, "assembleDuration", "is negative");
  if (!(type.blockScale > 0)) Add(file, "blockScale", Num(type.blockScale) + " is not above 0");
  // Equal distances are refused as well, and so is NaN on either side, since the comparison is
  // then false.
  if (!(type.zoomNear < type.zoomFar))
    Add(file, "zoomNear", Num(type.zoomNear) + " is not nearer than zoomFar " + Num(type.zoomFar));
  const int frequency = static_cast<int>(type.treasureChestFrequency);
  if (frequency < 0 || frequency > 2)
    Add(file, "treasureChestFrequency", Num(frequency) + " is none of 0, 1, 2");
  // Timer type 0 needs no time limit. For the others the limit must lie between 1 and 1073741823
  // ms: doubled, that is 2147483646, which still fits in 32 signed bits.
  const int timer = static_cast<int>(type._timerType);
  if (timer < 0 || timer > 2) Add(file, "_timerType", Num(timer) + " is none of 0, 1, 2");
  // A limit is kept as a 32-bit int, doubled for fixed rotation.
  if (timer != 0 && (type._defaultTimeLimit <= 0 ||
                     type._defaultTimeLimit > std::numeric_limits<std::int32_t>::max() / 2))
    Add(file, "_defaultTimeLimit", Num(type._defaultTimeLimit) + " ms is no time limit");
  if (type.instructions.empty()) Add(file, "instructions", "is empty");

  if (type.blockSize < 2) {
    Add(file, "blockSize", Num(type.blockSize) + " is below 2");
    return;
  }
  // Far more cubes than a screen can show or a catalogue deal; and past it the count of cubes
  // would overflow, and measuring the sphere (every pair of its points) would stall the start.
  if (type.blockSize > kMostBlockSize) {
    Add(file, "blockSize", Num(type.blockSize) + " is above " + Num(kMostBlockSize));
    return;
  }
  // The two returns above keep the size between 2 and 16, so the product is at most 4096.
  const int cubes = type.blockSize * type.blockSize * type.blockSize;
  // Every family open from the start gives its share of pairs; its pool must hold them.
  if (catalogue_) {
    // Points into catalogue_, which does not change while the list is in use. Families without
    // designs are left out, since they have no cubes to give and would make the others' share look
    // smaller.
    std::vector<const Family*> open;
    for (const Family& family : catalogue_->families)
      if (family._unlockRequirement.empty() && !family.members.empty()) open.push_back(&family);
    // Guards the division below, which would otherwise divide by zero when no family is open.
    if (!open.empty()) {
      // The 1 makes up for what the two whole divisions drop, so the result is never below the
      // exact share. Size 4 with 3 open families: 64 / 3 gives 21, 21 / 2 gives 10, plus 1 is 11
      // pairs, where the exact share is about 10.7.
      const int needed = (cubes / static_cast<int>(open.size())) / 2 + 1;
      for (const Family* family : open) {
        // Every design of the family adds its pairs to one pool, so a family short of pairs can be
        // helped by more designs as well as by a smaller block.
        const int held = static_cast<int>(family->members.size()) * kPairsMadePerDesign;
        if (held < needed)
          Add(file, "blockSize",
              Num(type.blockSize) + " needs " + Num(needed) + " pairs of every open family; " +
                  family->familyName + " has " + Num(held));
      }
    }
  }
  // Also a type that offers no sphere carries a radius that would hold one.
  const float smallest = SmallestSphereRadius(cubes);
  // The report rounds the needed radius up to two decimals, so that the number it shows would
  // pass: 5.231 is shown as 5.24, where 5.23 would still be refused.
  if (!(type.sphereRadius >= smallest))
    Add(file, "sphereRadius",
        Num(type.sphereRadius) + " lets the cubes of a sphere of size " + Num(type.blockSize) +
            " cut into each other; it needs at least " +
            Num(std::ceil(smallest * 100.0f) / 100.0f));
}

void Checker::CheckSoundSettings() {
  const auto settings =
      Read<Velmor::Sound::SoundSettings>(Velmor::Sound::SoundSettings::kAssetName);
  if (!settings) return;
  const std::string file = FileOf(Velmor::Sound::SoundSettings::kAssetName);
  // Collects the distinct, non-empty clip names, first to find repeats and then to look up the
  // effects the game plays.
  std::set<std::string> clips;
  for (std::size_t i = 0; i < settings->clips.size(); ++i) {
    const std::string& clip = settings->clips[i];
    const std::string at = "clips[" + Num(i) + "]";
    // Empty names stay out of the set, so two of them are reported as empty and not also as listed
    // twice.
    if (clip.empty()) Add(file, at, "is empty");
    if (!clip.empty() && !clips.insert(clip).second)
      Add(file, at, "'" + clip + "' is listed twice");
  }
  // Each absent effect is a problem of its own, so one run names them all.
  for (const char* effect : kPlayedEffects)
    if (!clips.contains(effect))
      Add(file, "clips", std::string("lacks '") + effect + "', an effect the game plays");
  if (settings->defaultUIButtonClip.empty()) Add(file, "defaultUIButtonClip", "is empty");
  if (settings->musicSourceTemplate.clip.empty())
    Add(file, "musicSourceTemplate.clip", "is empty: there is no music");
  CheckPlayerTemplate(file, "musicSourceTemplate", settings->musicSourceTemplate);
  CheckPlayerTemplate(file, "sfxSourceTemplate", settings->sfxSourceTemplate);
}

// Used for the music and the effects player alike; `at` tells them apart in the report.
void Checker::CheckPlayerTemplate(const std::string& file, const std::string& at,
                                  const Velmor::Sound::AudioSourceTemplate& player) {
  if (!(player.volume >= 0 && player.volume <= 1))
    Add(file, at + ".volume", Num(player.volume) + " is outside 0 to 1");
  // The group is looked up only if the template names one and there is a mixer. Without a mixer
  // the name goes unchecked and is not reported.
  const std::shared_ptr<engine::AudioMixer>& mixer = GameAudioMixer::Get();
  if (!player.mixerGroup.empty() && mixer && !mixer->FindGroup(player.mixerGroup))
    Add(file, at + ".mixerGroup", "'" + player.mixerGroup + "' is no group of the mixer");
}

// The maximum needs no test of its own: if it is negative, the minimum is either negative too or
// above it. Equal ends are a valid range, and a minimum of -5 with a maximum of -10 gives two
// problems.
void Checker::CheckRange(const std::string& file, const char* minName, int min, const char* maxName,
                         int max) {
  if (min < 0) Add(file, minName, Num(min) + " is negative");
  if (min > max) Add(file, minName, Num(min) + " is above " + maxName + " " + Num(max));
}

void Checker::CheckFraction(const std::string& file, const char* name, float value) {
  // Both ends count as inside, and the negated test refuses NaN as well.
  if (!(value >= 0 && value <= 1)) Add(file, name, Num(value) + " is outside 0 to 1");
}

// Checks the defaults in three ways: pairs of minimum and maximum, the ranges that remote answers
// are held to, and the daily rewards against MaxBonusLevel.
void Checker::CheckRemoteDefaults() {
  const auto settings = Read<RemoteConfigSettings>(RemoteConfigSettings::kAssetName);
  if (!settings) return;
  const std::string file = FileOf(RemoteConfigSettings::kAssetName);
  const RemoteConfigSettings& s = *settings;
  CheckRange(file, "PointsGameMinCoins", s.PointsGameMinCoins, "PointsGameMaxCoins",
             s.PointsGameMaxCoins);
  CheckRange(file, "PointsGameMinFragments", s.PointsGameMinFragments, "PointsGameMaxFragments",
             s.PointsGameMaxFragments);
  CheckRange(file, "TimedGameMinCoins", s.TimedGameMinCoins, "TimedGameMaxCoins",
             s.TimedGameMaxCoins);
  CheckRange(file, "TimedGameMinFragments", s.TimedGameMinFragments, "TimedGameMaxFragments",
             s.TimedGameMaxFragments);
  CheckRange(file, "SpeedGameMinCoins", s.SpeedGameMinCoins, "SpeedGameMaxCoins",
             s.SpeedGameMaxCoins);
  CheckRange(file, "SpeedGameMinFragments", s.SpeedGameMinFragments, "SpeedGameMaxFragments",
             s.SpeedGameMaxFragments);
  CheckFraction(file, "TreasureChestHighFrequency", s.TreasureChestHighFrequency);
  CheckFraction(file, "TreasureChestMedFrequency", s.TreasureChestMedFrequency);
  CheckFraction(file, "TreasureChestLowFrequency", s.TreasureChestLowFrequency);
  // The shipped defaults stand where no remote answer does, so they are held to the ranges every
  // answer is: one outside would be the game's own fallback refused.
  RemoteConfigSettings ranged = s;
  // Refuse works on a copy, so the checks after this loop still see the values as the file has
  // them.
  for (const std::string& refused : RemoteSettingRanges::Refuse(ranged)) {
    // Splits the text at the first " (": what stands before it becomes the field, what follows it
    // the reason. Without that mark the whole text serves as both.
    const std::size_t open = refused.find(" (");
    Add(file, refused.substr(0, open),
        open == std::string::npos ? refused : refused.substr(open + 2));
  }
  // Times that may be 0 but not negative; the negated test below catches NaN too.
  const std::pair<const char*, float> delays[] = {
      {"NextExtraTreasureVideoDelay", s.NextExtraTreasureVideoDelay},
      {"InterstialDelaySeconds", s.InterstialDelaySeconds},
      {"WeeklyScoreUpdateFrequency", s.WeeklyScoreUpdateFrequency},
      {"BonusRewardHideTime", s.BonusRewardHideTime}};
  for (const auto& [name, value] : delays)
    if (!(value >= 0)) Add(file, name, Num(value) + " is negative");
  if (s.MaxBonusLevel < 1) Add(file, "MaxBonusLevel", Num(s.MaxBonusLevel) + " is below 1");
  // The size is cast to int so that the comparison is signed; against an unsigned size a negative
  // MaxBonusLevel would turn into a huge number. More entries than levels are accepted.
  if (static_cast<int>(s.DailyBonusRewards.size()) < s.MaxBonusLevel)
    Add(file, "DailyBonusRewards",
        "holds " + Num(s.DailyBonusRewards.size()) + " levels; MaxBonusLevel is " +
            Num(s.MaxBonusLevel));
  // Runs over the entries that exist and not up to MaxBonusLevel, so surplus ones are checked as
  // well. A range from 0 to 0 passes.
  for (std::size_t i = 0; i < s.DailyBonusRewards.size(); ++i) {
    const std::string at = "DailyBonusRewards[" + Num(i) + "]";
    const auto& reward = s.DailyBonusRewards[i];
    const std::pair<std::string, IntRange> ranges[] = {
        {at + ".coinsRange", reward.coinsRange}, {at + ".fragmentsRange", reward.fragmentsRange}};
    for (const auto& [name, range] : ranges)
      if (range.x < 0 || range.x > range.y)
        Add(file, name, Num(range.x) + " to " + Num(range.y) + " is no range");
  }
}

// One reward asset per level, every level up to the cap among them, since the cap's asset is
// what a player beyond the last level is paid.
void Checker::CheckRewardAssets() {
  const std::vector<std::string> names =
      engine::Resources::AssetNames(DailyBonusManager::kRewardAssetFolder);
  // Maps each level to the file that first rewards it, both to name that file when a second one
  // claims the level and to find gaps afterwards.
  std::map<int, std::string> levels;
  for (const std::string& name : names) {
    const std::optional<BonusReward> reward = Read<BonusReward>(name);
    if (!reward) continue;
    const std::string file = FileOf(name);
    // A second asset for a level does not replace the first, and its icon and ranges are still
    // checked below.
    if (!levels.emplace(reward->bonusLevel, file).second)
      Add(file, "bonusLevel",
          Num(reward->bonusLevel) + " is rewarded by " + levels[reward->bonusLevel] + " already");
    if (reward->rewardIcon.empty()) Add(file, "rewardIcon", "names no icon");
    const std::pair<const char*, IntRange> ranges[] = {{"coinsRange", reward->coinsRange},
                                                       {"fragmentsRange", reward->fragmentsRange}};
    for (const auto& [field, range] : ranges)
      if (range.x < 0 || range.x > range.y)
        Add(file, field, Num(range.x) + " to " + Num(range.y) + " is no range");
  }
  // Uses Load and not Read, since CheckRemoteDefaults has already reported what is wrong with this
  // asset and Read would add the same problems again.
  const auto settings =
      engine::Resources::Load<RemoteConfigSettings>(RemoteConfigSettings::kAssetName);
  // If the settings do not load, the cap built into RemoteConfigSettings applies, so gaps are
  // still looked for.
  const int cap = settings ? settings->MaxBonusLevel : RemoteConfigSettings().MaxBonusLevel;
  // With a cap of 5 and assets for levels 1, 2, 4 and 5, only level 3 is reported. Levels above
  // the cap are no problem, and a cap below 1 skips the loop.
  for (int level = 1; level <= cap; ++level)
    if (!levels.contains(level))
      Add(DailyBonusManager::kRewardAssetFolder, "", "has no reward for level " + Num(level));
}

// Without the deployment's values the saves cannot be opened; a run must not pass without them.
void Checker::CheckDeployment() {
  const std::optional<DeploymentSettings> settings =
      Read<DeploymentSettings>(std::string(DeploymentSettings::kAssetName));
  if (!settings) return;
  // Points at the strings inside settings, which outlives the table. The report gives the name of
  // an empty field and no values.
  const std::pair<const char*, const std::string*> needed[] = {
      {"cipherSalt", &settings->cipherSalt},
      {"cipherInitVector", &settings->cipherInitVector},
      {"cipherPasswordTail", &settings->cipherPasswordTail}};
  const std::string file = FileOf(std::string(DeploymentSettings::kAssetName));
  for (const auto& [field, value] : needed)
    if (value->empty()) Add(file, field, "is empty");
}

}  // namespace

// Gives "file: field: what", or "file: what" when the problem has no field.
std::string ContentProblem::Describe() const {
  return field.empty() ? file + ": " + what : file + ": " + field + ": " + what;
}

// CheckFamily looks names up in requirements_, and CheckRequiredFamilies and CheckGameTypes look
// into catalogue_, so the first four calls must keep their order. What to do about the problems is
// left to the caller.
std::vector<ContentProblem> ContentCheck::Run() {
  Checker checker;
  // The requirements name families of the catalogue, and the catalogue's families name
  // requirements.
  checker.ReadRequirements();
  checker.CheckCatalogue();
  checker.CheckRequiredFamilies();
  checker.CheckGameTypes();
  checker.CheckSoundSettings();
  checker.CheckRemoteDefaults();
  checker.CheckRewardAssets();
  checker.CheckDeployment();
  for (const ContentProblem& problem : checker.problems)
    engine::Log::Error("Content: " + problem.Describe());
  // A member of a local object is not moved by a plain return, so without std::move the list would
  // be copied.
  return std::move(checker.problems);
}
