#pragma once
// The store's previous generation: before each save replaces the store, the file it replaces is
// kept beside it (preferences.json.previous), so that damage the disk or a sync tool does to the
// newest file can be made good from the one before.
//
// The file is kept by a hard link renamed into place, so no bytes are copied and a crash at any
// moment leaves the old previous generation or the new one, whole (where the file system has no
// hard links, it is copied through AtomicFile). Writer thread only, like the store's writes.

#include <filesystem>
#include <string>

namespace engine {

class PreviousGeneration {
 public:
  static std::filesystem::path PathOf(const std::filesystem::path& store);
  // Makes the file at `store` the previous generation. Nothing to keep (no file there) is no
  // failure; false, with the reason in `error`, when it could not be kept.
  static bool Keep(const std::filesystem::path& store, std::string& error);
};

}  // namespace engine
