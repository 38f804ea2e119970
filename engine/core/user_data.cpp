/*
 * Works out the player's data folder on first request, creates it and caches the path until
 * SetFolder is called.
 */
#include "engine/core/user_data.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

std::filesystem::path g_override;
std::filesystem::path g_resolved;

std::filesystem::path DefaultFolder() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "lumarith";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "lumarith";
  return std::filesystem::current_path() / "lumarith-data";
}

}  // namespace

const std::filesystem::path& UserData::Folder() {
  if (g_resolved.empty()) {
    g_resolved = g_override.empty() ? DefaultFolder() : g_override;
    // With an error_code the call does not throw; on failure the path is still cached and
    // returned, so later calls do not retry.
    std::error_code ec;
    std::filesystem::create_directories(g_resolved, ec);
    if (ec)
      Log::Error("Could not create the user data folder " + g_resolved.string() + ": " +
                 ec.message());
  }
  return g_resolved;
}

void UserData::SetFolder(const std::filesystem::path& folder) {
  g_override = folder;
  // Emptying the cache makes the next Folder() call resolve and create again.
  g_resolved.clear();
}

}  // namespace engine
