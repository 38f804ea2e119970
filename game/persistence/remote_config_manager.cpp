/*
 * Carries one fetched configuration answer into the settings the game reads. Init clears the
 * completion flag, subscribes the handler and only then starts the fetch; the handler lays a
 * remote answer over fresh defaults, puts refused values back to their defaults and announces the
 * result through SettingsApplied. Initialiser, handler and readers share one RunState that belongs
 * to the current runtime, so a new runtime starts again from the defaults.
 */
#include "game/persistence/remote_config_manager.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/json/json.h"
#include "engine/resources/resources.h"
#include "game/persistence/deployment_settings.h"
#include "game/persistence/remote_setting_ranges.h"
#include "sdk/remoteconfig/remote_config.h"

RemoteConfigManager::RunState& RemoteConfigManager::Run() {
  return engine::Runtime::Current().Get<RunState>();
}

bool RemoteConfigManager::fetchComplete() {
  return Run().fetchComplete;
}

namespace {

// A deployment without its settings asset has already been told so by the loader; it still
// runs, on the built-in defaults.
std::string RemoteConfigSource() {
  try {
    return DeploymentSettings::Load().remoteConfigSource;
  } catch (const std::runtime_error&) {
    return {};
  }
}

}  // namespace

// Each row is coins minimum, coins bound, fragments minimum, fragments bound, and row 0 serves
// level 1. With the bound never drawn, {10, 15, 0, 0} pays 10 to 14 coins and no fragments, while
// {0, 0, 1, 1} always pays one fragment.
std::vector<RemoteConfigSettings::DailyBonusReward>
RemoteConfigSettings::DefaultDailyBonusRewards() {
  return {
      {0, 0, 1, 1},     {10, 15, 0, 0},   {0, 0, 2, 2},       {15, 25, 0, 0},     {0, 0, 3, 5},
      {30, 50, 0, 0},   {0, 0, 5, 7},     {50, 70, 0, 0},     {30, 40, 6, 8},     {70, 90, 7, 9},
      {80, 100, 8, 10}, {90, 110, 9, 11}, {100, 120, 10, 12}, {110, 140, 11, 14},
  };
}

std::string RemoteConfigSettings::GetDefaultSettingsJson() {
  const std::optional<RemoteConfigSettings> asset =
      engine::Resources::Load<RemoteConfigSettings>(kAssetName);
  // Handed on as JSON, so that the asset's values pass the same field reading and range checks as
  // a remote answer.
  return engine::Json::Write(asset ? *asset : RemoteConfigSettings());
}

// The reference is to the run's own record: it shows a later answer once applied, and must not
// outlive the runtime.
const RemoteConfigSettings& RemoteConfigManager::settings() {
  const RunState& run = Run();
  if (!run.fetchComplete)
    engine::Log::Warning(
        "RemoteConfigManager settings queried before remote fetch completed. Return setting "
        "value will be the default");
  return run.settings;
}

std::string RemoteConfigManager::WhyUnreadable(const sdk::AppConfig& answer) {
  if (!answer.Has(kSettingsKey)) return {};
  // The probe is thrown away and no run state is touched, which is what lets this run on any
  // thread. Fields that merely do not read are ignored here; only a value that throws condemns the
  // answer.
  RemoteConfigSettings probe;
  try {
    engine::Json::ReadEachFieldInto(answer.GetJson(kSettingsKey), probe);
  } catch (const engine::JsonError& e) {
    return std::string("the value of \"") + kSettingsKey + "\" is no settings object (" + e.what() +
           ")";
  }
  return {};
}

void RemoteConfigManager::Init() {
  RunState& run = Run();
  run.fetchComplete = false;
  // Subscribed before the fetch starts, so its completion cannot be missed.
  run.fetchCompleted = sdk::RemoteConfig::FetchCompleted.Add(&ConfigManager_FetchCompleted);
  sdk::RemoteConfig::Configure({.source = RemoteConfigSource(), .checkAnswer = &WhyUnreadable});
  sdk::RemoteConfig::FetchConfigs(userAttributes{}, appAttributes{});
}

void RemoteConfigManager::ConfigManager_FetchCompleted(const sdk::ConfigResponse& response) {
  RunState& run = Run();
  if (run.fetchComplete) return;
  // Set before the settings are applied, so a listener of SettingsApplied can call settings()
  // without the early-read warning. It also stays set when the answer turns out unreadable.
  run.fetchComplete = true;
  if (response.origin == sdk::ConfigOrigin::Remote) {
    // The resources asset is read only when the answer lacks the key.
    const sdk::AppConfig& config = sdk::RemoteConfig::appConfig();
    const std::string json = config.Has(kSettingsKey)
                                 ? config.GetJson(kSettingsKey)
                                 : RemoteConfigSettings::GetDefaultSettingsJson();
    // Laid over a copy, so an answer that does not read at all changes nothing; within one that
    // does, a field that does not read, or reads outside its range, keeps its default alone.
    RemoteConfigSettings received;
    try {
      for (const std::string& unreadable : engine::Json::ReadEachFieldInto(json, received))
        engine::Log::Warning(std::string("RemoteConfigManager: a remote setting does not read and "
                                         "keeps its default: ") +
                             unreadable);
      for (const std::string& refused : RemoteSettingRanges::Refuse(received))
        engine::Log::Warning(std::string("RemoteConfigManager: a remote setting is outside its "
                                         "range and keeps its default: ") +
                             refused);
      // Stored before the event is raised: a listener that reads settings() must already find the
      // new values.
      run.settings = std::move(received);
      SettingsApplied.Raise(run.settings);
    } catch (const engine::JsonError& e) {
      engine::Log::Error(std::string("RemoteConfigManager: the remote \"") + kSettingsKey +
                         "\" do not read (" + e.what() + "); the default settings stay in force");
    }
  }
  run.fetchCompleted.Reset();
}
