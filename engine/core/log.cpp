/*
 * Formats log messages and sends them to the innermost capture, stderr and an optional file. Info,
 * Warning and Error all pass through Write, which holds one mutex for the whole delivery, so lines
 * from different threads do not mix. Captures form a stack linked through previous_: only the
 * newest records, and destroying it reinstates the one before.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Guards the capture chain and the file; a background writer logs as the main thread does.
std::mutex g_mutex;
LogCapture* g_capture = nullptr;
std::FILE* g_file = nullptr;

void WriteLine(std::FILE* out, LogLevel level, std::string_view message) {
  // A string_view need not end in a zero byte, so the length goes in as the precision of %.*s.
  std::fprintf(out, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()),
               message.data());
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
    // A capture without echo keeps the message from the log file as well as from stderr.
    if (!g_capture->echo_) return;
  }
  WriteLine(stderr, level, message);
  if (g_file) {
    WriteLine(g_file, level, message);
    // Flushed per message, so lines already logged are not left in the buffer if the process
    // aborts.
    std::fflush(g_file);
  }
}

void Log::OpenFile(const std::string& path) {
  // CloseFile and Warning each lock g_mutex, which is not recursive, so both must run before this
  // function takes the lock itself.
  CloseFile();
  std::FILE* file = std::fopen(path.c_str(), "a");
  if (!file) {
    Warning("Could not open the log file " + path);
    return;
  }
  const std::lock_guard lock(g_mutex);
  g_file = file;
}

void Log::CloseFile() {
  const std::lock_guard lock(g_mutex);
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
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
