#include "game/rules/speed_cube.h"

#include "game/persistence/remote_config_manager.h"

int SpeedCube::defaultDiscoveryTypeModifier() const {
  return RemoteConfigManager::settings().SpeedGameDefaultDiscoveryTypeModifier;
}
int SpeedCube::MinCoins() const {
  return RemoteConfigManager::settings().SpeedGameMinCoins;
}
int SpeedCube::MaxCoins() const {
  return RemoteConfigManager::settings().SpeedGameMaxCoins;
}
int SpeedCube::MinFragments() const {
  return RemoteConfigManager::settings().SpeedGameMinFragments;
}
int SpeedCube::MaxFragments() const {
  return RemoteConfigManager::settings().SpeedGameMaxFragments;
}
