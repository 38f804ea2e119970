/*
 * Walks the arguments once, overwriting a copy of the defaults, and stops at the first mistake.
 */
#include "tools/media/common/tool_options.h"

#include <string_view>

namespace media {

std::optional<ToolOptions> ParseToolOptions(int argc, const char* const* argv,
                                            const std::map<std::string, std::string>& defaults,
                                            std::string* error) {
  const auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  // Starting from the defaults means each known option has an entry in the result, given or not.
  ToolOptions options{{}, defaults};
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!argument.starts_with("--")) {
      if (!options.folder.empty())
        return fail("more than one folder given: " + std::string(argument));
      options.folder = argument;
      continue;
    }
    const std::string name(argument.substr(2));
    if (!defaults.contains(name)) return fail("unknown option --" + name);
    if (i + 1 >= argc) return fail("--" + name + " needs a value");
    // Takes the next argument whatever it looks like, so "--out --x" sets out to "--x". A repeated
    // option keeps its last value.
    options.values[name] = argv[++i];
  }
  if (options.folder.empty()) return fail("no folder given");
  return options;
}

}  // namespace media
