#pragma once
// What the game asks of the outside game services: sign-in, leaderboards, achievements and the
// cloud copy of the progress. The services (game/services/) sit above the rules and everything
// the rules are built on, so those ask through this interface (Wiring::Services) and the
// services implement it. This class's own answers are the ones a signed-out player gets:
// nobody is signed in, a post reports "not signed in", a load finds no score, achievements and
// cloud saves do nothing.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/event.h"

struct CloudSaveData;

class GameServices {
 public:
  virtual ~GameServices() = default;

  virtual bool IsLocalUserAuthenticated() const { return false; }
  // `callback` hears whether the player was signed in (and the score went up).
  virtual void PostScore(const std::string& leaderboardID, std::int64_t score,
                         const std::function<void(bool signedIn)>& callback);
  // `callback` hears the signed-in player's own score there; nothing when there is none.
  virtual void GetPlayerScore(const std::string& leaderboardID,
                              const std::function<void(std::optional<std::int64_t>)>& callback);

  virtual bool useAchievements() const { return false; }
  virtual std::string BestCollectionBonusLeaderboardID() const { return {}; }
  virtual void DoScoreAchievements(std::int64_t score) { (void)score; }
  virtual void DoGoldAchievements(int amount) { (void)amount; }
  virtual void DoFragmentsAchievements(int amount) { (void)amount; }
  virtual void DoArtifactAchievements() {}
  // The achievements a collection already held earns, checked a while after it is loaded.
  virtual void DoCompendiumStartAchievements(int totalCollected) { (void)totalCollected; }

  virtual void SaveToCloud() {}

  // Raised with each cloud record loaded after a sign-in; the owners of the local values
  // (balances, collection, time limits, daily bonus) merge their parts of it.
  static inline engine::Event<GameServices, const CloudSaveData&> CloudDataRetrieved;

 protected:
  // For the cloud save once it loads a record (and for tests that hand one in).
  static void AnnounceCloudData(const CloudSaveData& record) { CloudDataRetrieved.Raise(record); }
};
