#pragma once
// A stored record that cannot be read is still the player's only copy of what it held: before
// anything may write over it, it is kept aside, dated, beside the preference store
// ("Collection_DataV1.00.damaged-20261224-153000"), or under a dated key of the store itself
// when that folder cannot be written.

#include <string>
#include <string_view>

class DamagedRecord {
 public:
  // Keeps `text`, stored under `key`, aside; answers where (a file's path, or "key <name>"),
  // which is also logged, or the empty text when it could be kept nowhere (logged as an error).
  static std::string SetAside(std::string_view key, std::string_view text);
};
