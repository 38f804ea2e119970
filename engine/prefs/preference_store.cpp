#include "engine/prefs/preference_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/core/runtime.h"
#include "engine/core/user_data.h"
#include "engine/prefs/atomic_file.h"
#include "engine/prefs/preference_file.h"
#include "engine/prefs/preference_writer.h"
#include "engine/prefs/previous_generation.h"
#include "engine/prefs/save_status.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Store {
  PreferenceValues values;
  bool loaded = false;
  // Where the file is, fixed when it is read: a later change of folder takes a runtime reset.
  fs::path path;
  // A damaged file that could not be moved aside still sits where Flush() would write.
  bool damagedFileInPlace = false;
  // The file on disk read whole, so the next save keeps it as the previous generation; a damaged
  // one is never kept over the good generation before it.
  bool fileIsGood = false;
  // The text Flush() writes into; it trades buffers with the writer, keeping their capacity.
  std::string text;
  // Declared before the writer, which reports to it until the writer is gone.
  std::unique_ptr<SaveStatus> status = std::make_unique<SaveStatus>();
  // Started by the first Flush(); its destruction waits for the last write.
  std::unique_ptr<PreferenceWriter> writer;
};

// The runtime's store. Going with its runtime it waits for the last write (the writer goes
// first, while the status it reports to still exists).
struct RuntimeStore : Store {
  ~RuntimeStore() { writer.reset(); }
};

Store& TheStore() {
  return Runtime::Current().Get<RuntimeStore>();
}

// How many damaged files from the same second get their own name before we give up.
constexpr int kDamagedNameAttempts = 1000;

fs::path StorePath() {
  return UserData::Folder() / PreferenceStore::kFileName;
}

// Far above any store a player builds (a few hundred keys take tens of kilobytes), and far below
// what would stall the start reading it: anything larger is damage, not preferences.
constexpr std::size_t kMostStoreBytes = 16 * 1024 * 1024;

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

void SetDamagedFileAside(const fs::path& path, const std::string& reason, std::size_t kept) {
  const std::string start = kept == 0
                                ? std::string("empty preferences")
                                : "the " + std::to_string(kept) + " entries that could be read";
  std::string outcome;
  TheStore().damagedFileInPlace = !MoveAside(path, outcome);
  if (TheStore().damagedFileInPlace) {
    Log::Error("The preferences file " + path.string() + " is damaged (" + reason +
               ") and could not be moved aside (" + outcome + "); starting with " + start +
               ", which will not be saved over it");
    return;
  }
  Log::Error("The preferences file " + path.string() + " is damaged (" + reason +
             "); moved it to " + outcome + " and started with " + start);
}

// Keeps the file as it was before entries of it are dropped by the next save. Written without a
// sync: it is a keepsake for whoever looks into the loss, not the store.
void KeepCopyOf(const fs::path& path, const std::string& bytes) {
  const fs::path copy = DamagedName(path);
  const int fd =
      copy.empty() ? -1 : ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  bool kept = fd >= 0;
  for (std::size_t done = 0; kept && done < bytes.size();) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    kept = written > 0;
    done += kept ? static_cast<std::size_t>(written) : 0;
  }
  if (fd >= 0 && ::close(fd) != 0) kept = false;
  if (kept) {
    Log::Info("Kept a copy of the preferences file as it was in " + copy.string());
  } else {
    if (!copy.empty()) ::unlink(copy.c_str());
    Log::Warning("Could not keep a copy of the preferences file " + path.string() +
                 " as it was; the next save drops the entries that did not read");
  }
}

void ReportUnreadableEntries(const fs::path& path, const std::string& bytes,
                             const std::vector<std::string>& skipped) {
  if (skipped.empty()) return;
  for (const std::string& reason : skipped)
    Log::Error("The preferences file " + path.string() + " is partly damaged: " + reason +
               "; that key reads as in the previous generation or as its default, every other "
               "entry is kept");
  KeepCopyOf(path, bytes);
}

// A folder that cannot be written is known before the first save fails, so the interface can
// say so from the start.
void CheckFolderIsWritable(const fs::path& folder) {
  struct stat info {};
  std::string problem;
  if (::stat(folder.c_str(), &info) != 0)
    problem = std::string("could not be made (") + std::strerror(errno) + ")";
  else if (!S_ISDIR(info.st_mode))
    problem = "is not a folder";
  else if (::access(folder.c_str(), W_OK | X_OK) != 0)
    problem = std::string("cannot be written (") + std::strerror(errno) + ")";
  if (!problem.empty())
    TheStore().status->ReportFailure("the data folder " + folder.string() + " " + problem);
}

// One generation of the store as read from disk.
struct Generation {
  RegularFile::Outcome outcome = RegularFile::Outcome::Missing;
  std::string bytes;
  // Why the file as a whole does not read (empty when it does).
  std::string error;
  PreferenceFile::ParseResult parsed;

  bool Whole() const {
    return outcome == RegularFile::Outcome::Opened && error.empty() && parsed.Whole();
  }
};

Generation ReadGeneration(const fs::path& path) {
  Generation generation;
  // A pipe, a device (a link to /dev/zero reads for ever), a folder or a huge file holds no store.
  generation.outcome = RegularFile::Read(path, kMostStoreBytes, generation.bytes, generation.error);
  if (generation.outcome != RegularFile::Outcome::Opened) return generation;
  generation.parsed = PreferenceFile::Parse(generation.bytes);
  if (generation.parsed.Ok()) return generation;
  generation.error = generation.parsed.error;
  // A newer game's file is whole for all we know: nothing of it is taken as damaged.
  if (!generation.parsed.newerFormat) generation.parsed = PreferenceFile::Salvage(generation.bytes);
  return generation;
}

// Under what the newest file still holds, the previous generation fills in what it lost.
void FillInFromPrevious(const fs::path& path, PreferenceValues& values) {
  const fs::path previousPath = PreviousGeneration::PathOf(path);
  AtomicFile::RemoveLeftovers(previousPath);
  Generation previous = ReadGeneration(previousPath);
  if (previous.outcome == RegularFile::Outcome::Missing) return;
  if (previous.outcome == RegularFile::Outcome::Refused || previous.parsed.values.empty()) {
    Log::Error("The previous generation " + previousPath.string() +
               " of the preferences file cannot be read either (" +
               (previous.error.empty() ? std::string("it holds no entry") : previous.error) + ")");
    return;
  }
  std::size_t filled = 0;
  for (auto& [key, value] : previous.parsed.values)
    if (values.try_emplace(key, std::move(value)).second) ++filled;
  Log::Warning("Recovered " + std::to_string(filled) +
               " preference entries that the newest file lost from its previous generation " +
               previousPath.string() +
               (previous.Whole() ? std::string() : " (itself damaged: only what of it reads)"));
}

void Load() {
  TheStore().loaded = true;
  TheStore().path = StorePath();
  const fs::path& path = TheStore().path;
  CheckFolderIsWritable(path.parent_path());
  AtomicFile::RemoveLeftovers(path);
  Generation newest = ReadGeneration(path);
  if (newest.Whole()) {
    TheStore().values = std::move(newest.parsed.values);
    TheStore().fileIsGood = true;
    return;
  }
  if (newest.outcome == RegularFile::Outcome::Refused || !newest.error.empty()) {
    SetDamagedFileAside(path, newest.error, newest.parsed.values.size());
  } else if (newest.outcome == RegularFile::Outcome::Opened) {
    ReportUnreadableEntries(path, newest.bytes, newest.parsed.skippedEntries);
  }
  TheStore().values = std::move(newest.parsed.values);
  // Even a file of a newer format (or one that only seems so, a flipped digit in its version)
  // leaves the generation before it to start from.
  FillInFromPrevious(path, TheStore().values);
}

bool WriteStore(const fs::path& path, const std::string& contents, std::string& error) {
  // A folder that could not be made at start-up may be makeable now (a disk mounted late).
  std::error_code ignored;
  fs::create_directories(path.parent_path(), ignored);
  return AtomicFile::Write(path, contents, error);
}

PreferenceWriter& Writer() {
  if (!TheStore().writer) {
    SaveStatus* status = TheStore().status.get();
    TheStore().writer = std::make_unique<PreferenceWriter>(
        [path = TheStore().path, keep = TheStore().fileIsGood, warned = false](
            const std::string& contents, std::string& error) mutable {
          std::string why;
          if (keep && !PreviousGeneration::Keep(path, why) && !warned) {
            warned = true;
            Log::Warning("Could not keep the previous generation of the preferences file (" + why +
                         "); saving without it");
          }
          const bool ok = WriteStore(path, contents, error);
          keep = keep || ok;
          return ok;
        },
        [where = TheStore().path.string(), status](bool ok, const std::string& error) {
          if (ok) {
            status->ReportSuccess(where);
          } else {
            status->ReportFailure(error);
          }
        });
  }
  return *TheStore().writer;
}

// True when nothing damaged stands where the store is written.
bool MoveDamagedFileOutOfTheWay() {
  if (!TheStore().damagedFileInPlace) return true;
  std::string outcome;
  if (!MoveAside(TheStore().path, outcome)) {
    TheStore().status->ReportFailure("the damaged file " + TheStore().path.string() +
                                     " is in the way and cannot be moved aside (" + outcome + ")");
    return false;
  }
  TheStore().damagedFileInPlace = false;
  Log::Warning("Moved the damaged preferences file " + TheStore().path.string() + " to " + outcome);
  return true;
}

PreferenceValues& Values() {
  if (!TheStore().loaded) Load();
  return TheStore().values;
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
  if (!MoveDamagedFileOutOfTheWay()) return false;
  PreferenceFile::Serialize(values, TheStore().text);
  Writer().Submit(TheStore().text);
  return true;
}

bool PreferenceStore::WaitForWrites() {
  return !TheStore().writer || TheStore().writer->WaitUntilIdle();
}

bool PreferenceStore::CannotSave() {
  Values();
  return TheStore().status->CannotSave();
}

bool PreferenceStore::TakeCannotSaveNotice() {
  Values();
  return TheStore().status->TakeNotice();
}

std::filesystem::path PreferenceStore::Folder() {
  Values();
  return TheStore().path.parent_path();
}

}  // namespace engine
