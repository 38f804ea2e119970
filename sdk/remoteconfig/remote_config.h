#pragma once
// The remote-configuration client: tuning values fetched from a source this deployment names,
// with the last good answer kept for runs that cannot reach it.
//
//   sdk::RemoteConfig::Configure({.source = settings.remoteConfigSource});
//   subscription = sdk::RemoteConfig::FetchCompleted.Add(&OnFetchCompleted);
//   sdk::RemoteConfig::FetchConfigs(userAttributes{}, appAttributes{});
//   ...
//   void OnFetchCompleted(const sdk::ConfigResponse& response) {
//     if (response.origin == sdk::ConfigOrigin::Remote)
//       Apply(sdk::RemoteConfig::appConfig().GetJson("RemoteSettings", DefaultsJson()));
//   }
//
// Threads: the source is asked on a worker thread, so a slow network never holds up a frame.
// The completion is delivered on the main thread, never inside FetchConfigs: the world's frame
// tick polls for it (through a delayed call that FetchConfigs schedules), and code that runs
// without a ticking world calls Poll itself. With no source configured there is nothing to ask
// and no worker: the completion comes in the next frame, always, so runs and replays do not
// depend on thread timing. Everything here is main-thread only.
//
// Origins: a good answer from the source is Remote and replaces the cache file in the user data
// folder. When the source is refused, unreachable, answers an HTTP error, malformed text or an
// answer the options' check refuses, the failure is logged and nothing already loaded changes. If
// nothing was loaded yet in this run, the cached answer of an earlier run is loaded (Cached) when
// there is one; without one only the defaults apply (Default). A response's origin is always that
// of the configuration in force. With no source configured the origin is Default.
//
// A runtime reset (each new World) stops a running fetch, forgets the loaded configuration and
// drops every listener: configure and fetch once the World exists.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/json/json.h"
#include "sdk/remoteconfig/app_config.h"
#include "sdk/remoteconfig/config_response.h"

namespace sdk {

struct RemoteConfigOptions {
  // Empty: no source. Otherwise a local file path, or an http:// or https:// address that is
  // sent a POST of {"userAttributes":{...},"appAttributes":{...}} and answers a JSON object.
  std::string source;
  // Judges a well-formed answer (and a cached one) before it is used or kept: empty when the
  // game can read it, else why it cannot be read at all. An answer it refuses is a failed fetch
  // and never reaches the cache. Runs on the fetch's worker thread: it must touch no shared
  // state. Unset: every JSON object is accepted.
  std::function<std::string(const AppConfig& answer)> checkAnswer = {};
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds requestTimeout{15000};
  // Larger answers (and cache files) are refused as failures.
  std::size_t maxResponseBytes = 256 * 1024;
};

class RemoteConfig {
 public:
  // In the user data folder.
  static constexpr const char* kCacheFileName = "remote_config_cache.json";

  // Raised once per fetch, on the main thread.
  static inline engine::Event<RemoteConfig, const ConfigResponse&> FetchCompleted;

  static void Configure(RemoteConfigOptions options);

  // Starts a fetch with the two attribute records (records with a Visit template, written with
  // engine::Json; an empty record is {}). Refused with a warning while a fetch is running, and
  // logged and dropped when a record cannot be written as JSON.
  template <class UserAttributes, class AppAttributes>
  static void FetchConfigs(const UserAttributes& userAttributes,
                           const AppAttributes& appAttributes) {
    std::string user;
    std::string app;
    try {
      user = engine::Json::Write(userAttributes);
      app = engine::Json::Write(appAttributes);
    } catch (const engine::JsonError& e) {
      DropUnwritableAttributes(e.what());
      return;
    }
    FetchConfigsJson(std::move(user), std::move(app));
  }
  // The same with records already written as JSON objects.
  static void FetchConfigsJson(std::string userAttributesJson, std::string appAttributesJson);

  // A fetch is running or finished but not yet delivered.
  static bool IsFetching();
  // Blocks until the running fetch's worker is done, without delivering it: for tests and
  // tools that want a fetch to be synchronous. Returns at once when nothing runs.
  static void WaitForFetch();
  // Delivers a finished fetch: writes its log lines, updates the configuration and raises
  // FetchCompleted. False when nothing was finished.
  static bool Poll();

  // The configuration in force; empty (every getter falls back) until something is loaded.
  static const AppConfig& appConfig();
  static ConfigOrigin origin();

 private:
  static void DropUnwritableAttributes(const char* reason);
  // What the client remembers in one runtime; it goes with the runtime (a new World starts
  // without a fetch, a configuration or listeners).
  struct RunState;
  static RunState& Run();
};

}  // namespace sdk
