/*
 * Parses a JSON object once and answers typed lookups from it. Parse rejects unsuitable text with
 * a reason and otherwise wraps the parsed object in an immutable Values, which copies of the
 * configuration share. The getters look the key up through Values::Find and return the caller's
 * fallback when the key is absent or its value does not suit. Text and GetJson turn the parsed
 * values back into compact JSON.
 */
#include "sdk/remoteconfig/app_config.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/json/json.h"

namespace sdk {
namespace {

using Value = nlohmann::ordered_json;

// Parsing keeps its own stack, but dumping recurses; no configuration of ours nests anywhere
// near this deep, so deeper text is broken or hostile and must not reach the dumper.
constexpr int kMaxDepth = 128;

bool NestsTooDeep(std::string_view text) {
  return engine::Json::FirstTooDeep(text, kMaxDepth) != 0;
}

// An indent of -1 gives a single line, and non-ASCII text is left unescaped. Invalid UTF-8 would
// be replaced rather than make the library throw.
std::string Dump(const Value& value) {
  return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

}  // namespace

struct AppConfig::Values {
  // Starts as an empty object because a default JSON value is null, which Text() would print as
  // "null" instead of "{}".
  Value object = Value::object();

  // Null means only that the key is absent; a key holding JSON null gives a valid pointer. The
  // pointer stays good as long as this Values lives.
  const Value* Find(std::string_view key) const {
    const auto it = object.find(std::string(key));
    return it == object.end() ? nullptr : &*it;
  }
};

AppConfig::AppConfig() : values_(std::make_shared<const Values>()) {}

AppConfig::AppConfig(std::shared_ptr<const Values> values) : values_(std::move(values)) {}

std::optional<AppConfig> AppConfig::Parse(std::string_view text, std::string& error) {
  // Has to come before the parse, so that no deeply nested value is ever built and later dumped.
  if (NestsTooDeep(text)) {
    error = "the text nests deeper than " + std::to_string(kMaxDepth) + " levels";
    return std::nullopt;
  }
  auto values = std::make_shared<Values>();
  try {
    values->object = Value::parse(text);
  } catch (const Value::exception& e) {
    error = std::string("the text is not JSON (") + e.what() + ")";
    return std::nullopt;
  }
  // Valid JSON such as [1,2] or "text" parses but has no keys to look up.
  if (!values->object.is_object()) {
    error = "the top level is not a JSON object";
    return std::nullopt;
  }
  return AppConfig(std::move(values));
}

bool AppConfig::Has(std::string_view key) const {
  return values_->Find(key) != nullptr;
}

std::vector<std::string> AppConfig::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_->object.size());
  for (const auto& item : values_->object.items()) keys.push_back(item.key());
  return keys;
}

std::string AppConfig::GetString(std::string_view key, std::string_view fallback) const {
  const Value* value = values_->Find(key);
  if (!value || !value->is_string()) return std::string(fallback);
  return value->get<std::string>();
}

// Goes through GetLong, so the kind rules are the same, then checks the range: 9000000000 fits 64
// bits but not int and gives the fallback instead of a truncated number.
int AppConfig::GetInt(std::string_view key, int fallback) const {
  const std::int64_t wide = GetLong(key, fallback);
  if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
    return fallback;
  return static_cast<int>(wide);
}

std::int64_t AppConfig::GetLong(std::string_view key, std::int64_t fallback) const {
  const Value* value = values_->Find(key);
  if (!value) return fallback;
  // The parser stores non-negative integers as unsigned, so 42 takes this branch. It must precede
  // the signed test, which is also true for unsigned values and would skip the range check.
  if (value->is_number_unsigned()) {
    const std::uint64_t raw = value->get<std::uint64_t>();
    if (raw > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return fallback;
    return static_cast<std::int64_t>(raw);
  }
  if (value->is_number_integer()) return value->get<std::int64_t>();
  return fallback;
}

float AppConfig::GetFloat(std::string_view key, float fallback) const {
  const double wide = GetDouble(key, fallback);
  // Checked before the cast, because a double outside float's range cannot be converted
  // meaningfully; 1e300 gives the fallback.
  if (std::fabs(wide) > std::numeric_limits<float>::max()) return fallback;
  return static_cast<float>(wide);
}

double AppConfig::GetDouble(std::string_view key, double fallback) const {
  const Value* value = values_->Find(key);
  // Accepts integers as well as fractions, so 42 is answered as 42.0.
  if (!value || !value->is_number()) return fallback;
  return value->get<double>();
}

bool AppConfig::GetBool(std::string_view key, bool fallback) const {
  const Value* value = values_->Find(key);
  if (!value || !value->is_boolean()) return fallback;
  return value->get<bool>();
}

// The kind of the value never causes a fallback here: a string comes back with its quotes and JSON
// null as "null". The fallback is returned as given, without being parsed.
std::string AppConfig::GetJson(std::string_view key, std::string_view fallback) const {
  const Value* value = values_->Find(key);
  if (!value) return std::string(fallback);
  return Dump(*value);
}

std::string AppConfig::Text() const {
  return Dump(values_->object);
}

}  // namespace sdk
