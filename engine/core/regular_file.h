#pragma once
// The one way the game opens a file it reads or appends to: without ever blocking, and only if
// what stands at the path is a regular file. A pipe (opening it waits for a writer or reader that
// may never come), a device (/dev/zero reads for ever, /dev/full takes nothing), a folder or a
// socket is refused with words fit for the log. Reads are capped, so a huge file is refused
// rather than read whole. A symbolic link is followed to what it names and judged by that.

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

class RegularFile {
 public:
  enum class Outcome {
    Opened,
    // Nothing at the path (or its folder is missing): not a fault for most callers.
    Missing,
    // Something is there but cannot be used; `error` says why.
    Refused,
  };

  // A descriptor open for reading (>= 0) when the outcome is Opened, else -1. The descriptor
  // blocks as usual once open (a regular file never waits); the caller closes it.
  static Outcome OpenForReading(const std::filesystem::path& path, int& fd, std::string& error);

  // Opens for appending, making the file (mode 0644) if it is missing. A folder that is missing
  // is not made.
  static Outcome OpenForAppending(const std::filesystem::path& path, int& fd, std::string& error);

  // The whole file into `bytes`, refused when it holds more than `maxBytes`.
  static Outcome Read(const std::filesystem::path& path, std::size_t maxBytes, std::string& bytes,
                      std::string& error);

  // Why nothing but a regular file may stand at `path` to be written over: empty when the path
  // is free or names a regular file (or a link to one), else the reason in words for the log.
  static std::string WhyNotWritable(const std::filesystem::path& path);

  // "a folder", "a pipe", "a device", ... for a file's st_mode.
  static const char* KindOf(unsigned mode);
};

}  // namespace engine
