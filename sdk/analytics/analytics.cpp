#include "sdk/analytics/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/core/runtime.h"
#include "engine/core/user_data.h"
#include "engine/time/clock.h"

namespace sdk {
namespace {

using Value = nlohmann::ordered_json;

// The runtime's limit on the log file, and whether writing it is failing.
struct FileState {
  std::uintmax_t maxFileBytes = Analytics::kDefaultMaxFileBytes;
  // While the file cannot be written (a read-only folder, a pipe in its place), every event
  // would fail the same way: the first failure is logged, the rest are counted.
  bool failing = false;
  long lostWhileFailing = 0;
};

FileState& State() {
  return engine::Runtime::Current().Get<FileState>();
}

std::uintmax_t& FileLimit() {
  return State().maxFileBytes;
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsNameChar(char c) {
  return IsLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

// Takes the time from the engine clock, so a fixed clock makes the output repeatable. Zero padding
// keeps the width constant: 5 March 2024, 7:08:09 and 12 ms gives "2024-03-05T07:08:09.012Z", 24
// characters.
std::string IsoUtcNow() {
  const engine::DateTime now = engine::Clock::Current()->UtcNow();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", now.Year(), now.Month(),
                now.Day(), now.Hour(), now.Minute(), now.Second(), now.Millisecond());
  return text;
}

// The alternative held by the variant decides the JSON type, so an integer is written without a
// decimal point.
Value ToJson(const AnalyticsValue& value) {
  return std::visit([](const auto& v) { return Value(v); }, value);
}

// JSON has no form for NaN or infinity, and the library would write null. Strings and integers
// give a null pointer here and pass.
bool IsFinite(const AnalyticsValue& value) {
  const double* number = std::get_if<double>(&value);
  return !number || std::isfinite(*number);
}

// The parameters that pass, each failure logged.
Value Parameters(std::string_view eventName, const AnalyticsParameters& parameters) {
  Value params = Value::object();
  // The views point into `parameters`, which outlives this set.
  std::set<std::string_view> seen;
  for (const AnalyticsParameter& p : parameters) {
    const char* problem = nullptr;
    if (!Analytics::IsValidName(p.name))
      problem = "has an invalid name";
    else if (!seen.insert(p.name).second)
      problem = "is given twice";
    else if (!IsFinite(p.value))
      problem = "is not a finite number";
    if (problem) {
      engine::Log::Warning("Analytics: parameter '" + p.name + "' of event '" +
                           std::string(eventName) + "' " + problem + " and is dropped");
      continue;
    }
    params[p.name] = ToJson(p.value);
  }
  return params;
}

bool AppendLine(const std::filesystem::path& path, const std::string& line, std::string& error) {
  // A pipe in the file's place would block the game at the first event.
  int fd = -1;
  std::string why;
  const engine::RegularFile::Outcome opened = engine::RegularFile::OpenForAppending(path, fd, why);
  if (opened != engine::RegularFile::Outcome::Opened) {
    error = path.string() + " " +
            (opened == engine::RegularFile::Outcome::Missing ? "has no folder" : why);
    return false;
  }
  // The line normally goes in one write, so a crash cuts short at most the last line.
  std::string_view rest = line;
  bool ok = true;
  while (ok && !rest.empty()) {
    const ssize_t written = ::write(fd, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      error = "cannot write " + path.string() + ": " + std::strerror(errno);
      ok = false;
    } else {
      rest.remove_prefix(static_cast<std::size_t>(written));
    }
  }
  if (::close(fd) != 0 && ok) {
    error = "cannot close " + path.string() + ": " + std::strerror(errno);
    ok = false;
  }
  return ok;
}

// Makes room for `lineBytes` under the cap; false when the line cannot be written.
bool MakeRoom(const std::filesystem::path& folder, std::uintmax_t lineBytes, std::string& error) {
  const std::filesystem::path current = folder / Analytics::kFileName;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(current, ec);
  if (ec || size + lineBytes <= FileLimit()) return true;
  const std::filesystem::path older = folder / Analytics::kRotatedFileName;
  // Only a regular file is given up for the older copy; anything else there is not ours.
  if (const std::string why = engine::RegularFile::WhyNotWritable(older); !why.empty()) {
    error = "cannot rotate " + current.string() + ": " + older.string() + " " + why;
    return false;
  }
  std::filesystem::rename(current, older, ec);
  if (ec) {
    error = "cannot rotate " + current.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

bool Analytics::IsValidName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength || !IsLetter(name.front())) return false;
  if (name.back() == ' ') return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // The first character is known to be a letter, so i - 1 is in range here. A second space in a
    // row falls through to IsNameChar, which rejects it.
    if (c == ' ' && name[i - 1] != ' ') continue;
    if (!IsNameChar(c)) return false;
  }
  return true;
}

void Analytics::LogEvent(std::string_view eventName, const AnalyticsParameters& parameters) {
  if (!IsValidName(eventName)) {
    engine::Log::Warning("Analytics: event '" + std::string(eventName) +
                         "' has an invalid name and is dropped");
    return;
  }
  Value event = Value::object();
  event["time"] = IsoUtcNow();
  event["event"] = std::string(eventName);
  event["params"] = Parameters(eventName, parameters);
  // Text that is not UTF-8 is written with replacement characters rather than lost.
  const std::string line = event.dump(-1, ' ', false, Value::error_handler_t::replace) + "\n";

  const std::filesystem::path& folder = engine::UserData::Folder();
  std::string error;
  if (line.size() > FileLimit()) {
    engine::Log::Error("Analytics: event '" + std::string(eventName) + "' is lost: it is " +
                       std::to_string(line.size()) + " bytes, more than the file cap of " +
                       std::to_string(FileLimit()));
    return;
  }
  FileState& state = State();
  if (!MakeRoom(folder, line.size(), error) || !AppendLine(folder / kFileName, line, error)) {
    if (!state.failing) {
      engine::Log::Error("Analytics: event '" + std::string(eventName) + "' is lost: " + error +
                         "; later events are lost too until the file can be written");
    }
    state.failing = true;
    ++state.lostWhileFailing;
    return;
  }
  if (state.failing) {
    engine::Log::Info("Analytics: the file can be written again; " +
                      std::to_string(state.lostWhileFailing) + " events were lost");
    state.failing = false;
    state.lostWhileFailing = 0;
  }
}

void Analytics::SetMaxFileBytes(std::uintmax_t bytes) {
  FileLimit() = bytes;
}

std::uintmax_t Analytics::MaxFileBytes() {
  return FileLimit();
}

}  // namespace sdk
