#pragma once
// The analytics sink: named custom events with named parameters, appended as one JSON line
// each to analytics.jsonl in the user data folder:
//
//   {"time":"2024-03-05T07:08:09.012Z","event":"Currency
//   Added","params":{"Type":"Coins","Count":25}}
//
//   sdk::Analytics::LogEvent("Currency Added", {{"Type", "Coins"}, {"Count", amount}});
//   sdk::Analytics::LogEvent("Extra Treasure Video Watched");
//
// Names (of events and parameters) start with a letter and hold letters, digits, underscores
// and single spaces between words, at most 40 characters. An event with an invalid name is
// logged as a warning and dropped; so is a parameter with an invalid or repeated name, or a
// number that is not finite, while the rest of its event is written. The time is UTC from
// engine::Clock.
//
// When a line would take the file past the size cap, the file first becomes analytics.1.jsonl
// (replacing the older one), so at most two files of about the cap each are kept. Failures to
// write are logged; nothing is thrown at the game. Main thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sdk {

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
};

using AnalyticsParameters = std::vector<AnalyticsParameter>;

class Analytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr const char* kRotatedFileName = "analytics.1.jsonl";
  static constexpr std::uintmax_t kDefaultMaxFileBytes = 1024 * 1024;
  static constexpr std::size_t kMaxNameLength = 40;

  static void LogEvent(std::string_view eventName, const AnalyticsParameters& parameters = {});

  // A runtime reset puts it back to kDefaultMaxFileBytes.
  static void SetMaxFileBytes(std::uintmax_t bytes);
  static std::uintmax_t MaxFileBytes();

  static bool IsValidName(std::string_view name);
};

}  // namespace sdk
