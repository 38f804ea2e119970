#pragma once
// The valid range of every remote setting. A remote answer is typed by hand on the service, and a
// slip there reaches every player at once: a negative reward takes currency away, a percentage
// above 100 turns a won game's next time limit negative. Each value outside its range is refused
// alone and its built-in default kept, so one slip costs one setting and nothing the player owns.
//
// Rewards: coins 0 to 10,000 and fragments 0 to 1,000 (prices run 200 to about 1,000 coins and
// 2 to about 30 fragments a design; the defaults pay 75-150 coins and 8-18 fragments), both for
// the games' reward bounds and for the daily bonus ranges. The time limit's percentage 0 to 50
// (0 holds the limit, 50 halves it at every win). Chest frequencies are probabilities, 0 to 1.
// The remaining bounds are in each entry of the table.

#include <string>
#include <vector>

struct RemoteConfigSettings;

class RemoteSettingRanges {
 public:
  // Puts each setting outside its range back to its built-in default. One line for each setting
  // refused, naming it, its value and its range: "TimeGameTimeLimitReductionAmount (250 is
  // outside 0 to 50)". The daily bonus table is one setting: an entry out of range puts the
  // whole default table back, as an entry that does not read does.
  static std::vector<std::string> Refuse(RemoteConfigSettings& settings);
};
