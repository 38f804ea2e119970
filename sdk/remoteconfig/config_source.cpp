/*
 * Sorts a source setting into none, file, HTTP or refused by its scheme, and produces a shortened
 * form of it for messages.
 */
#include "sdk/remoteconfig/config_source.h"

#include <cctype>

namespace sdk {
namespace {

bool IsSchemeStart(char c) {
  // The cast matters because passing a negative char to these functions is undefined.
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsSchemeChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

// The scheme of "scheme://rest", lower-cased, or empty when the setting has none.
std::string SchemeOf(std::string_view setting) {
  const std::size_t separator = setting.find("://");
  if (separator == std::string_view::npos || separator == 0 || !IsSchemeStart(setting[0]))
    return {};
  std::string scheme;
  for (const char c : setting.substr(0, separator)) {
    // One unsuitable character means there is no scheme, so the setting is treated as a file path.
    if (!IsSchemeChar(c)) return {};
    scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return scheme;
}

}  // namespace

ConfigSource ConfigSource::Parse(std::string_view setting) {
  ConfigSource source;
  source.location = std::string(setting);
  if (setting.empty()) return source;
  source.scheme = SchemeOf(setting);
  if (source.scheme.empty())
    source.kind = Kind::File;
  else if (source.scheme == "http" || source.scheme == "https")
    source.kind = Kind::Http;
  else
    source.kind = Kind::Refused;
  return source;
}

// Relies on Parse having set a scheme only when "://" is present. The query, the fragment and any
// user part are left out: "user@host/a?k=1" becomes "host/a" after the scheme.
std::string ConfigSource::Describe() const {
  if (scheme.empty()) return location;
  const std::size_t authorityStart = location.find("://") + 3;
  std::string_view rest = std::string_view(location).substr(authorityStart);
  rest = rest.substr(0, rest.find_first_of("?#"));
  const std::size_t pathStart = rest.find('/');
  // Searches only before the first slash, so an '@' in the path is kept.
  const std::size_t at = rest.substr(0, pathStart).rfind('@');
  if (at != std::string_view::npos) rest.remove_prefix(at + 1);
  return scheme + "://" + std::string(rest);
}

}  // namespace sdk
