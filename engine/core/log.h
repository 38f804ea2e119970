#pragma once
// The game's log: three levels, written to stderr and to a log file in the user data folder.
// Tests capture it with LogCapture and assert on the messages. Any thread may write to it; each
// message is written whole.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Opens (appending) the log file; until then messages go to stderr only. Anything but a regular
  // file at `path` (a pipe would hang the start) is refused, and the log stays on stderr. A log
  // grown past a megabyte is moved to `path` + ".1", replacing the older one, and begun afresh.
  static void OpenFile(const std::string& path);
  static void CloseFile();
};

// While alive, records every message; stderr stays quiet unless `echo` is set. Messages from
// other threads are recorded too: read entries() once those threads are done (the prefs writer,
// for one, after PreferenceStore::WaitForWrites).
class LogCapture {
 public:
  struct Entry {
    LogLevel level;
    std::string message;
  };

  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Entry>& entries() const { return entries_; }
  bool Contains(LogLevel level, std::string_view fragment) const;
  int Count(LogLevel level) const;
  void Clear();

 private:
  friend class Log;
  std::vector<Entry> entries_;
  bool echo_;
  LogCapture* previous_ = nullptr;
};

}  // namespace engine
