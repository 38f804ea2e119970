#pragma once
// Replaces a file so that a crash at any moment leaves either the old contents or the new ones,
// whole: the bytes go to a temporary file beside it, are synced, renamed over the old file, and
// the folder is synced so that the rename itself survives a power cut.
//
// Each write makes its temporary file afresh under a name of its own (`path` + ".tmp-" and six
// random characters) and never opens one that exists, so nothing a crashed write or anyone else
// left beside the file (a file, a folder, a pipe) can block or hang a later write. Any thread
// may write, one file at a time.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  // What every temporary file of `path` is named with.
  static std::string TemporaryPrefix(const std::filesystem::path& path);
  // Removes the temporary files that crashed writes of `path` left behind (regular files only;
  // whatever else sits under such a name is not ours and stays). Call while nothing writes it.
  static void RemoveLeftovers(const std::filesystem::path& path);
  // On failure returns false with the reason in `error`. The old file is then untouched, unless
  // only the last step, the folder sync, failed: the new file is in place but may not survive a
  // power cut.
  static bool Write(const std::filesystem::path& path, std::string_view contents,
                    std::string& error);
};

}  // namespace engine
