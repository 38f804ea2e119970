#pragma once
// The player's preferences: ints, floats and strings by key, kept in one file in the user data
// folder (UserData::Folder()).
//
// What it guarantees:
// - A read of an absent key gives the caller's default. A key holds one value of one type:
//   setting another type replaces it, and reading it as another type gives the default.
// - Keys and string values are any UTF-8 text; text that is not UTF-8 is refused with an error
//   in the log. Floats come back bit for bit (any NaN comes back as a NaN); ints are 32-bit.
// - The file is read on first use. Changes stay in memory until Flush(), which hands a snapshot
//   to one writer thread and returns at once; the writer writes a temporary file, syncs it and
//   renames it over the old one: a crash at any moment leaves the old store or the new one,
//   whole. A snapshot still waiting when a newer Flush() comes is replaced by it, so a burst of
//   changes costs one or two writes. WaitForWrites() waits for the last one (at quit).
// - A file that cannot be read or parsed, and anything that is not a regular file (a folder, a
//   pipe, a device), is moved aside under a dated name (preferences.json.damaged-20261222-211500)
//   without ever waiting on it; the reason is logged as an error, and the game goes on with empty
//   preferences. A damaged file is never written over: if it cannot be moved aside, Flush()
//   refuses to save. A file that reads but holds entries of no value of their type keeps every
//   other entry: each bad one is logged and reads as its default, and a copy of the file as it
//   was is kept under a dated name.
// - Damage that the disk or a sync tool does later costs at most what changed since the save
//   before: each entry carries a checksum, and one that no longer matches is dropped like an entry
//   of no value; a file that no longer parses keeps every entry line that still reads and matches.
//   Each save first keeps the file it replaces beside it (preferences.json.previous), unless that
//   file was found damaged; when the newest file is missing or damaged, every key it lost that
//   the previous generation holds reads as there, and the log says so.
// - Temporary files of crashed writes never block a save, and are removed when the file is read.
// - When the data folder cannot be made or written, or a save fails, the game runs on in memory:
//   the log says so once, CannotSave() answers true (until a save works again) and
//   TakeCannotSaveNotice() answers true once, for the screen that tells the player where
//   Folder() is.
// - The store belongs to the runtime: when it goes (its World ends, or RuntimeReset::RunAll renews
//   the loose one) it waits for the writer, then drops everything in memory,
//   saved or not; the next use reads the file again from the current user data folder.
//
// Main thread only (the writer thread is the store's own). A process that forks does so while
// the store has no writer thread (after a runtime reset): the child would get no copy of it.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
 public:
  static constexpr std::string_view kFileName = "preferences.json";

  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Hands every value to the writer thread to be saved, and returns without waiting for the
  // disk. False, with the reason in the log, only when saving is refused outright (a damaged
  // file that cannot be moved aside is in the way). A write that fails leaves the file with what
  // the last good write put there, and the values stay in memory.
  static bool Flush();
  // Blocks until everything handed over by Flush() is on disk or has failed. True when the last
  // write succeeded, or nothing was written. Call at quit, close and suspend, after Flush().
  static bool WaitForWrites();

  // Saving is known to fail: the data folder cannot be made or written, or the last save failed.
  static bool CannotSave();
  // True once per run: the first time it is asked while CannotSave() holds.
  static bool TakeCannotSaveNotice();
  // The folder the store lives in, for telling the player where their progress would be kept.
  static std::filesystem::path Folder();
};

}  // namespace engine
