#include "game/persistence/damaged_record.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/prefs/atomic_file.h"
#include "engine/prefs/preference_store.h"
#include "engine/time/clock.h"

namespace {

// The local moment as 20261224-153000, which sorts as it happened.
std::string Stamp() {
  const engine::DateTime now = engine::Clock::Current()->Now();
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                now.Hour(), now.Minute(), now.Second());
  return text;
}

// A name no earlier copy holds, so that one damaged copy never replaces another.
std::string FreeName(std::string_view key, const std::filesystem::path& folder) {
  const std::string base = std::string(key) + ".damaged-" + Stamp();
  std::string name = base;
  std::error_code ignored;
  for (int n = 2;
       std::filesystem::exists(folder / name, ignored) || engine::PreferenceStore::HasKey(name);
       ++n)
    name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

std::string DamagedRecord::SetAside(std::string_view key, std::string_view text) {
  const std::filesystem::path folder = engine::PreferenceStore::Folder();
  const std::string name = FreeName(key, folder);
  std::string error;
  if (engine::AtomicFile::Write(folder / name, text, error)) {
    const std::string where = (folder / name).string();
    engine::Log::Error("The stored " + std::string(key) + " cannot be read; it is kept as " +
                       where);
    return where;
  }
  // The folder refused the file; the store keeps its copy in memory at least, and on disk
  // whenever a save gets through again.
  engine::PreferenceStore::SetString(name, text);
  if (!engine::PreferenceStore::Flush()) {
    engine::Log::Error("The stored " + std::string(key) +
                       " cannot be read and could not be kept aside: " + error);
    return {};
  }
  engine::Log::Error("The stored " + std::string(key) + " cannot be read; the file beside the " +
                     "store could not be written (" + error + "), so it is kept under the key " +
                     name);
  return "key " + name;
}
