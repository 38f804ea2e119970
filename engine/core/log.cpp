#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {

LogCapture* g_capture = nullptr;
std::FILE* g_file = nullptr;

void WriteLine(std::FILE* out, LogLevel level, std::string_view message) {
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
  if (g_capture) {
    g_capture->entries_.push_back({level, std::string(message)});
    if (!g_capture->echo_) return;
  }
  WriteLine(stderr, level, message);
  if (g_file) {
    WriteLine(g_file, level, message);
    std::fflush(g_file);
  }
}

void Log::OpenFile(const std::string& path) {
  CloseFile();
  g_file = std::fopen(path.c_str(), "a");
  if (!g_file) Warning("Could not open the log file " + path);
}

void Log::CloseFile() {
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
}

LogCapture::LogCapture(bool echo) : echo_(echo), previous_(g_capture) {
  g_capture = this;
}

LogCapture::~LogCapture() {
  g_capture = previous_;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  for (const Entry& e : entries_)
    if (e.level == level && e.message.find(fragment) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const Entry& e : entries_) n += e.level == level ? 1 : 0;
  return n;
}

}  // namespace engine
