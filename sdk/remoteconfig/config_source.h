#pragma once
// Where the remote configuration is read from, as a deployment names it: nothing, a local
// file path (relative paths are taken from the working folder), or an http:// or https://
// address. Any other scheme ("file://", "ftp://") is refused rather than guessed at.

#include <string>
#include <string_view>

namespace sdk {

struct ConfigSource {
  enum class Kind { None, File, Http, Refused };

  Kind kind = Kind::None;
  // The path or address as given.
  std::string location;
  // Lower-case scheme of an address ("https"); empty for a path.
  std::string scheme;

  static ConfigSource Parse(std::string_view setting);

  // The location fit for a log line: an address loses its user name, password and query,
  // which is where services put credentials.
  std::string Describe() const;
};

}  // namespace sdk
