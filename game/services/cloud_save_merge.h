#pragma once
// Merges a cloud record into the local progress, in this order: the larger balance of each
// currency wins, a cloud collection holding more in total replaces the local one (saved here
// only), and every time limit the record names replaces the local one. The daily bonus merges
// its own two values (DailyBonusManager). Merging never writes to the cloud by itself; the
// merged state goes up with the next save.

#include "engine/core/event.h"
#include "engine/scene/component.h"

struct CloudSaveData;

class CloudSaveMerge : public engine::Component {
 public:
  static void MergeCloudData(const CloudSaveData& savedGameData);

 protected:
  // Listens from its creation to its destruction.
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static void MergeTimeLimits(const CloudSaveData& savedGameData);

  engine::Subscription retrieved_;
};
