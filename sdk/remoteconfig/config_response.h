#pragma once
// What a finished remote-configuration fetch tells its listeners.

#include <string>

namespace sdk {

// Where the configuration now in force came from.
enum class ConfigOrigin {
  Default,  // nothing loaded: only the game's built-in defaults apply
  Cached,   // the last good answer of an earlier run, because the source could not answer
  Remote,   // the configured source answered
};

enum class ConfigStatus {
  Success,   // the source answered with a well-formed configuration
  Failed,    // the source was refused, unreachable, answered an error or malformed text
  NoSource,  // this deployment configures no source
};

struct ConfigResponse {
  ConfigOrigin origin = ConfigOrigin::Default;
  ConfigStatus status = ConfigStatus::NoSource;
  // Why a failed fetch failed (already logged); empty otherwise.
  std::string error;
};

const char* ToString(ConfigOrigin origin);
const char* ToString(ConfigStatus status);

}  // namespace sdk
