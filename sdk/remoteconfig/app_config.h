#pragma once
// One received application configuration: a JSON object of keys and values. Every getter
// takes a fallback that it returns when the key is absent or holds another kind of value, so
// a reader never has to guard against an older or broken answer.
//
// Kinds: GetString wants a JSON string, GetInt and GetLong an integer that fits the result
// (2.0 is not an integer), GetFloat and GetDouble any number, GetBool true or false. GetJson
// returns the compact JSON text of any value. Copies are cheap and share the parsed values.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

class AppConfig {
 public:
  // No keys: every getter answers its fallback.
  AppConfig();

  // The configuration that `text` holds, or nullopt with the reason in `error` when the text
  // is not JSON, its top level is not an object, or it nests unreasonably deep.
  static std::optional<AppConfig> Parse(std::string_view text, std::string& error);

  bool Has(std::string_view key) const;
  // In the order the answer lists them.
  std::vector<std::string> Keys() const;

  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  std::int64_t GetLong(std::string_view key, std::int64_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  double GetDouble(std::string_view key, double fallback = 0.0) const;
  bool GetBool(std::string_view key, bool fallback = false) const;
  std::string GetJson(std::string_view key, std::string_view fallback = "{}") const;

  // The whole configuration as compact JSON, keys in their original order.
  std::string Text() const;

 private:
  struct Values;
  explicit AppConfig(std::shared_ptr<const Values> values);
  std::shared_ptr<const Values> values_;
};

}  // namespace sdk
