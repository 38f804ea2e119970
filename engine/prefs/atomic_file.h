#pragma once
// Replaces a file so that a crash at any moment leaves either the old contents or the new ones,
// whole: the bytes go to a temporary file beside it, are synced, renamed over the old file, and
// the folder is synced so that the rename itself survives a power cut.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  // The temporary file is `path` + ".tmp"; one left behind by a crash is simply written over.
  static std::filesystem::path TemporaryPath(const std::filesystem::path& path);
  // On failure returns false with the reason in `error`. The old file is then untouched, unless
  // only the last step, the folder sync, failed: the new file is in place but may not survive a
  // power cut.
  static bool Write(const std::filesystem::path& path, std::string_view contents,
                    std::string& error);
};

}  // namespace engine
