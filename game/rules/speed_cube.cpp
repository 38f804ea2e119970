/*
 * Reads the speed game's discovery modifier from the remote settings on each call, and names its
 * four reward limits as settings fields, not values.
 */
#include "game/rules/speed_cube.h"

#include "game/persistence/remote_config_manager.h"

int SpeedCube::defaultDiscoveryTypeModifier() const {
  return RemoteConfigManager::settings().SpeedGameDefaultDiscoveryTypeModifier;
}
Game::RewardSettings SpeedCube::rewardSettings() const {
  return {&RemoteConfigSettings::SpeedGameMinCoins, &RemoteConfigSettings::SpeedGameMaxCoins,
          &RemoteConfigSettings::SpeedGameMinFragments,
          &RemoteConfigSettings::SpeedGameMaxFragments};
}
