#include "engine/core/log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "engine/core/regular_file.h"

namespace engine {
namespace {

// A log past this size is moved to "<name>.1" (the one before it goes) and begun afresh, so
// that a long life of the game, or a fault that logs every frame, never fills the disk: the
// log and its older copy hold at most about twice this.
constexpr long kMostLogBytes = 1024 * 1024;

// Guards the capture chain and the file; a background writer logs as the main thread does.
std::mutex g_mutex;
LogCapture* g_capture = nullptr;
std::FILE* g_file = nullptr;
std::string g_path;
long g_fileBytes = 0;

int WriteLine(std::FILE* out, LogLevel level, std::string_view message) {
  return std::fprintf(out, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()),
                      message.data());
}

// Problems of the log file itself can only go to stderr: the log is what failed.
void Complain(const std::string& what) {
  std::fprintf(stderr, "[warning] %s\n", what.c_str());
}

// Opens g_path for appending, the way every file is opened: never waiting on a pipe, nothing
// but a regular file. Called with g_mutex held.
bool OpenLocked() {
  int fd = -1;
  std::string why;
  if (RegularFile::OpenForAppending(g_path, fd, why) != RegularFile::Outcome::Opened) {
    Complain("Could not open the log file " + g_path + ": " +
             (why.empty() ? std::string("its folder is missing") : why) +
             "; logging to stderr only");
    return false;
  }
  g_file = ::fdopen(fd, "a");
  if (!g_file) {
    ::close(fd);
    Complain("Could not open the log file " + g_path + ": " + std::strerror(errno));
    return false;
  }
  struct stat info {};
  g_fileBytes = ::fstat(fd, &info) == 0 ? static_cast<long>(info.st_size) : 0;
  return true;
}

// Moves the full log aside and begins a new one. Called with g_mutex held.
void RotateLocked() {
  std::fclose(g_file);
  g_file = nullptr;
  const std::string older = g_path + ".1";
  // Only a regular file is given up for the older copy; anything else there is not ours.
  if (const std::string why = RegularFile::WhyNotWritable(older); !why.empty()) {
    Complain("Could not keep the older log as " + older + ": it " + why);
    ::unlink(g_path.c_str());
  } else if (::rename(g_path.c_str(), older.c_str()) != 0) {
    ::unlink(g_path.c_str());
  }
  OpenLocked();
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value outside the enum, such as one made by a cast.
  return "?";
}

void Log::Info(std::string_view message) {
  Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
  Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
  Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
  const std::lock_guard lock(g_mutex);
  if (g_capture) {
    g_capture->entries_.push_back({level, std::string(message)});
    if (!g_capture->echo_) return;
  }
  WriteLine(stderr, level, message);
  if (g_file) {
    if (g_fileBytes >= kMostLogBytes) RotateLocked();
    if (!g_file) return;
    const int written = WriteLine(g_file, level, message);
    g_fileBytes += written > 0 ? written : 0;
    std::fflush(g_file);
  }
}

void Log::OpenFile(const std::string& path) {
  CloseFile();
  const std::lock_guard lock(g_mutex);
  g_path = path;
  if (OpenLocked() && g_fileBytes >= kMostLogBytes) RotateLocked();
}

void Log::CloseFile() {
  const std::lock_guard lock(g_mutex);
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
  g_fileBytes = 0;
}

LogCapture::LogCapture(bool echo) : echo_(echo) {
  const std::lock_guard lock(g_mutex);
  previous_ = g_capture;
  g_capture = this;
}

LogCapture::~LogCapture() {
  const std::lock_guard lock(g_mutex);
  // Captures must end in the reverse of the order they began, or this would reinstate the wrong
  // one.
  g_capture = previous_;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  const std::lock_guard lock(g_mutex);
  for (const Entry& e : entries_)
    if (e.level == level && e.message.find(fragment) != std::string::npos) return true;
  return false;
}

void LogCapture::Clear() {
  const std::lock_guard lock(g_mutex);
  entries_.clear();
}

int LogCapture::Count(LogLevel level) const {
  const std::lock_guard lock(g_mutex);
  int n = 0;
  for (const Entry& e : entries_) n += e.level == level ? 1 : 0;
  return n;
}

}  // namespace engine
