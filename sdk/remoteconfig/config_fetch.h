#pragma once
// The blocking half of a remote-configuration fetch: ask the source, check the answer, keep a
// good one in the cache file, and fall back to the cached one when the source cannot answer.
// It touches no shared state and does not log (the game's log belongs to the main thread): its
// messages travel in the outcome for the main thread to write.

#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "sdk/remoteconfig/app_config.h"
#include "sdk/remoteconfig/config_response.h"
#include "sdk/remoteconfig/config_source.h"
#include "sdk/remoteconfig/http_post.h"

namespace sdk {

struct ConfigFetchRequest {
  ConfigSource source;
  // {"userAttributes":{...},"appAttributes":{...}}, sent to an address; a file ignores it.
  std::string body;
  std::filesystem::path cacheFile;
  HttpLimits limits;
  // See RemoteConfigOptions::checkAnswer.
  std::function<std::string(const AppConfig&)> checkAnswer;
};

// A line for the game's log, written by the main thread when the fetch is delivered.
struct ConfigLogLine {
  engine::LogLevel level;
  std::string message;
};

struct ConfigFetchOutcome {
  ConfigStatus status = ConfigStatus::NoSource;
  std::string error;
  // The source's answer, when status is Success.
  std::optional<AppConfig> answer;
  // The last good answer of an earlier fetch, when status is Failed and the cache holds one.
  std::optional<AppConfig> cached;
  std::vector<ConfigLogLine> messages;
};

ConfigFetchOutcome RunConfigFetch(const ConfigFetchRequest& request, std::stop_token stop);

}  // namespace sdk
