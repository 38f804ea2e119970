// The managers' run state belongs to the World it was made in: a World beside another starts
// from nothing of the other's, and the other keeps its own, whichever is current.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/backend/headless/headless_world.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/block/cubes_collection.h"
#include "game/collection/compendium.h"
#include "game/collection/unlock_requirement.h"
#include "game/economy/daily_bonus_manager.h"
#include "game/persistence/aes.h"
#include "game/persistence/collected_item.h"
#include "game/persistence/remote_config_manager.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/settings/game_audio_mixer.h"
#include "game/settings/sound_manager.h"
#include "sdk/remoteconfig/config_response.h"

namespace {

struct Case {
  const char* what;
  std::function<void()> change;   // in the first world
  std::function<bool()> changed;  // asked once in each world
};

// The shipped content, as each world reads it from its own runtime.
class SideBySideWorld : public engine::HeadlessWorld {
 public:
  SideBySideWorld() { engine::Resources::SetRoot(LUMARITH_ASSETS_DIR); }
};

std::vector<Case> Changes() {
  return {
      {"the last game's outcome", [] { Game::LastGameWon() = true; },
       [] { return Game::LastGameWon(); }},
      {"the game types", [] { GameType::Find("StandardGame")->isSphere = true; },
       [] {
         const GameType* type = GameType::Find("StandardGame");
         return type && type->isSphere;
       }},
      {"the catalogue", [] { CubesCollection::Instance()->families.clear(); },
       [] { return CubesCollection::Instance()->families.empty(); }},
      {"the collection",
       [] {
         const Family& family = CubesCollection::Instance()->families.front();
         Compendium::ImportCollectedItemsList({{family.familyName, 0, 0, 3}});
       },
       [] { return !Compendium::collectionList().empty(); }},
      {"the unlock requirements", [] { IUnlockRequirement::Find("NoSuchRequirement"); },
       [] {
         // A name not found is reported once a run.
         engine::LogCapture log(false);
         IUnlockRequirement::Find("NoSuchRequirement");
         return !log.Contains(engine::LogLevel::Error, "NoSuchRequirement");
       }},
      {"the daily bonus", [] { DailyBonusManager::rewardAssets()[1] = {}; },
       [] { return !DailyBonusManager::rewardAssets().empty(); }},
      {"the remote settings",
       [] { RemoteConfigManager::ConfigManager_FetchCompleted(sdk::ConfigResponse{}); },
       [] { return RemoteConfigManager::fetchComplete(); }},
      {"the mixer", [] { GameAudioMixer::Set(engine::AudioMixer::Create("Mixer")); },
       [] { return GameAudioMixer::Get() != nullptr; }},
      {"the sound settings",
       [] {
         Velmor::Sound::SoundSettings settings;
         settings.defaultUIButtonClip = "Tap";
         Velmor::Sound::SoundManager::SetSoundSettings(settings);
       },
       [] { return !Velmor::Sound::SoundManager::soundSettings().defaultUIButtonClip.empty(); }},
      {"the cipher's settings", [] { (void)Cryptography::AES::Encrypt("read the settings"); },
       [] {
         // Read once a run: from a root without them, only a run that read them already works.
         engine::LogCapture log(false);
         engine::Resources::SetRoot(LUMARITH_TEST_BINARY_DIR);
         try {
           (void)Cryptography::AES::Encrypt("x");
           return true;
         } catch (const std::runtime_error&) {
           return false;
         }
       }},
  };
}

TEST(RunStateTest, AWorldBesideAnotherKeepsItsOwnManagers) {
  for (const Case& c : Changes()) {
    SCOPED_TRACE(c.what);
    SideBySideWorld first;
    c.change();
    first.Step();
    SideBySideWorld second;
    second.Step();
    EXPECT_FALSE(c.changed()) << "the second world sees the first one's";
    engine::World::Use use(first);
    EXPECT_TRUE(c.changed()) << "the first world lost its own";
  }
}

}  // namespace
