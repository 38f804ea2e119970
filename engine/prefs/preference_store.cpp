#include "engine/prefs/preference_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/runtime_reset.h"
#include "engine/core/user_data.h"
#include "engine/prefs/atomic_file.h"
#include "engine/prefs/preference_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Store {
  PreferenceValues values;
  bool loaded = false;
  // A damaged file that could not be moved aside still sits where Flush() would write.
  bool damagedFileInPlace = false;
};

Store g_store;
[[maybe_unused]] const bool g_resetRegistered = RuntimeReset::Register([] { g_store = Store{}; });

// How many damaged files from the same second get their own name before we give up.
constexpr int kDamagedNameAttempts = 1000;

fs::path StorePath() {
  return UserData::Folder() / PreferenceStore::kFileName;
}

enum class ReadOutcome { Read, Missing, Failed };

ReadOutcome ReadWholeFile(const fs::path& path, std::string& bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR: the user data folder itself is missing, so there is no file to lose.
    if (errno == ENOENT || errno == ENOTDIR) return ReadOutcome::Missing;
    error = std::string("cannot be opened: ") + std::strerror(errno);
    return ReadOutcome::Failed;
  }
  char buffer[16 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      error = std::string("cannot be read: ") + std::strerror(errno);
      ::close(fd);
      return ReadOutcome::Failed;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return ReadOutcome::Read;
}

bool IsFree(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() == fs::file_type::not_found;
}

// The date tells the player (or whoever helps them) when the loss happened; the counter keeps
// two damaged files from the same second apart.
fs::path DamagedName(const fs::path& path) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path.string() + ".damaged-" + stamp;
  for (int n = 1; n <= kDamagedNameAttempts; ++n) {
    fs::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
    if (IsFree(candidate)) return candidate;
  }
  return {};
}

// On success `outcome` is the new name, otherwise the reason it failed.
bool MoveAside(const fs::path& path, std::string& outcome) {
  const fs::path aside = DamagedName(path);
  if (aside.empty()) {
    outcome = "every dated name for it is taken";
    return false;
  }
  std::error_code ec;
  fs::rename(path, aside, ec);
  outcome = ec ? ec.message() : aside.string();
  return !ec;
}

void SetDamagedFileAside(const fs::path& path, const std::string& reason) {
  std::string outcome;
  g_store.damagedFileInPlace = !MoveAside(path, outcome);
  if (g_store.damagedFileInPlace) {
    Log::Error("The preferences file " + path.string() + " is damaged (" + reason +
               ") and could not be moved aside (" + outcome +
               "); starting with empty preferences, which will not be saved over it");
    return;
  }
  Log::Error("The preferences file " + path.string() + " is damaged (" + reason +
             "); moved it to " + outcome + " and started with empty preferences");
}

void Load() {
  g_store.loaded = true;
  const fs::path path = StorePath();
  std::string bytes;
  std::string error;
  switch (ReadWholeFile(path, bytes, error)) {
    case ReadOutcome::Missing:
      return;
    case ReadOutcome::Failed:
      SetDamagedFileAside(path, error);
      return;
    case ReadOutcome::Read:
      break;
  }
  PreferenceFile::ParseResult parsed = PreferenceFile::Parse(bytes);
  if (!parsed.Ok()) {
    SetDamagedFileAside(path, parsed.error);
    return;
  }
  g_store.values = std::move(parsed.values);
}

PreferenceValues& Values() {
  if (!g_store.loaded) Load();
  return g_store.values;
}

template <typename T>
const T* Find(std::string_view key) {
  const PreferenceValues& values = Values();
  const auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

// Text that is not UTF-8 cannot go into the file; taking it would damage the next save.
bool IsStorable(std::string_view text, std::string_view what) {
  if (PreferenceFile::IsValidText(text)) return true;
  Log::Error("Refused a preference " + std::string(what) + " that is not UTF-8 text (" +
             std::to_string(text.size()) + " bytes)");
  return false;
}

void Put(std::string_view key, PreferenceValue value) {
  if (!IsStorable(key, "key")) return;
  PreferenceValues& values = Values();
  const auto it = values.find(key);
  if (it == values.end()) {
    values.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

}  // namespace

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
  const int* value = Find<int>(key);
  return value ? *value : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Put(key, value);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
  const float* value = Find<float>(key);
  return value ? *value : defaultValue;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  Put(key, value);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  if (IsStorable(value, "string")) Put(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) {
  return Values().contains(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  PreferenceValues& values = Values();
  if (const auto it = values.find(key); it != values.end()) values.erase(it);
}

void PreferenceStore::DeleteAll() {
  Values().clear();
}

bool PreferenceStore::Flush() {
  const PreferenceValues& values = Values();
  const fs::path path = StorePath();
  if (g_store.damagedFileInPlace) {
    std::string outcome;
    if (!MoveAside(path, outcome)) {
      Log::Error("Not saving the preferences: the damaged file " + path.string() +
                 " is still in the way (" + outcome + ")");
      return false;
    }
    g_store.damagedFileInPlace = false;
    Log::Warning("Moved the damaged preferences file " + path.string() + " to " + outcome);
  }
  std::string error;
  if (!AtomicFile::Write(path, PreferenceFile::Serialize(values), error)) {
    Log::Error("Could not save the preferences: " + error);
    return false;
  }
  return true;
}

}  // namespace engine
