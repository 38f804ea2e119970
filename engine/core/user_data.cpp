/*
 * Resolves the data folder on the first request, creates it and keeps the path for the whole
 * process. Setting an override drops the kept path, so the next request resolves again. Shortening
 * a path for display compares text only and never looks at the disk.
 */
#include "engine/core/user_data.h"

#include <cstdlib>
#include <iterator>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

std::filesystem::path g_override;
std::filesystem::path g_resolved;

std::filesystem::path DefaultFolder() {
  // An empty variable counts as unset, since joining onto it would give a relative path.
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
    std::error_code ec;
    std::filesystem::create_directories(g_resolved, ec);
    // A failure is only logged; the path stays cached, so creation isn't retried until SetFolder
    // clears it.
    if (ec)
      Log::Error("Could not create the user data folder " + g_resolved.string() + ": " +
                 ec.message());
  }
  return g_resolved;
}

std::string UserData::ForDisplay(const std::filesystem::path& path) {
  const char* home = std::getenv("HOME");
  if (!home || !*home) return path.string();
  const std::filesystem::path homeFolder = std::filesystem::path(home).lexically_normal();
  const std::filesystem::path shown = path.lexically_normal();
  // Compared part by part, so that /home/ann is not taken for the home of /home/anne.
  auto here = shown.begin();
  for (auto part = homeFolder.begin(); part != homeFolder.end(); ++part, ++here) {
    if (part->empty() && std::next(part) == homeFolder.end()) break;  // a trailing '/'
    if (here == shown.end() || *here != *part) return path.string();
  }
  std::string result = "~";
  for (; here != shown.end(); ++here) {
    // A trailing '/' leaves an empty last part; "/home/ann/saves/" shows as "~/saves".
    if (here->empty()) continue;
    result += '/';
    result += here->string();
  }
  return result;
}

void UserData::SetFolder(const std::filesystem::path& folder) {
  g_override = folder;
  // References returned earlier by Folder() see this change too.
  g_resolved.clear();
}

}  // namespace engine
