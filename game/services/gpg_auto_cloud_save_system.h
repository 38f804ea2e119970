#pragma once
// The cloud copy of the player's progress. Until the game services are connected a save fails
// quietly, as it does for a signed-out player.

#include <functional>
#include <string>

class GPG_AutoCloudSaveSystem {
 public:
  using SaveCallback = std::function<void(bool success, const std::string& message)>;

  static void SaveToCloud(const SaveCallback& callback = {}) {
    if (callback) callback(false, "Not signed in");
  }
};
