#include "game/persistence/deployment_settings.h"

#include <optional>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

DeploymentSettings DeploymentSettings::Load() {
  std::optional<DeploymentSettings> settings =
      engine::Resources::Load<DeploymentSettings>(kAssetName);
  if (!settings) {
    // Resources has already logged an asset that does not parse; this names what it costs.
    const std::string message = "The deployment settings asset '" + std::string(kAssetName) +
                                "' is missing or unreadable under " +
                                engine::Resources::Root().string();
    engine::Log::Error(message);
    throw std::runtime_error(message);
  }
  return std::move(*settings);
}
