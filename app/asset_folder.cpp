/*
 * Builds a short list of folders and returns the first that holds the marker file. A requested
 * folder replaces the whole list, so a wrong one gives nothing rather than falling back.
 */
#include "app/asset_folder.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path RunningProgram() {
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : program;
}

bool HoldsContent(const fs::path& folder) {
  std::error_code error;
  // The error_code overload makes an unreadable path count as false instead of throwing.
  return !folder.empty() && fs::is_regular_file(folder / AssetFolder::kMarker, error);
}

}  // namespace

fs::path AssetFolder::InstalledBeside(const fs::path& executable) {
  // The first step up drops the program's name, the second its folder: /usr/bin/lumarith gives
  // /usr.
  return executable.parent_path().parent_path() / "share" / "lumarith" / "assets";
}

std::vector<fs::path> AssetFolder::Candidates(const std::optional<fs::path>& requested) {
  if (requested) return {*requested};
  std::vector<fs::path> candidates;
  if (const fs::path program = RunningProgram(); !program.empty())
    candidates.push_back(InstalledBeside(program));
#ifdef LUMARITH_ASSETS_DIR
  candidates.emplace_back(LUMARITH_ASSETS_DIR);
#endif
  return candidates;
}

std::optional<fs::path> AssetFolder::Find(const std::optional<fs::path>& requested) {
  for (const fs::path& candidate : Candidates(requested))
    if (HoldsContent(candidate)) return candidate;
  return std::nullopt;
}
