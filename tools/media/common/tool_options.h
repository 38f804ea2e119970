#pragma once
// The media tools' command lines: one output (or assets) folder and `--name value` options,
// each with a default. Unknown options are an error, so that a typo never runs with defaults.

#include <map>
#include <optional>
#include <string>

namespace media {

struct ToolOptions {
  std::string folder;
  std::map<std::string, std::string> values;
};

// `defaults` names every option the tool takes (without the leading dashes) and its value
// when not given. nullopt, with `error`, for a missing folder, an unknown option or an
// option without its value.
std::optional<ToolOptions> ParseToolOptions(int argc, const char* const* argv,
                                            const std::map<std::string, std::string>& defaults,
                                            std::string* error);

}  // namespace media
