#pragma once
// The player's preferences: ints, floats and strings by key, kept in one file in the user data
// folder (UserData::Folder()).
//
// What it guarantees:
// - A read of an absent key gives the caller's default. A key holds one value of one type:
//   setting another type replaces it, and reading it as another type gives the default.
// - Keys and string values are any UTF-8 text; text that is not UTF-8 is refused with an error
//   in the log. Floats come back bit for bit (any NaN comes back as a NaN); ints are 32-bit.
// - The file is read on first use. Changes stay in memory until Flush(), which writes a temporary
//   file, syncs it and renames it over the old one: a crash at any moment leaves the old store or
//   the new one, whole.
// - A file that cannot be read or parsed is moved aside under a dated name
//   (preferences.json.damaged-20261222-211500), the reason is logged as an error, and the game
//   goes on with empty preferences. A damaged file is never written over: if it cannot be moved
//   aside, Flush() refuses to save.
// - A runtime reset (RuntimeReset::RunAll) drops everything in memory, saved or not; the next use
//   reads the file again from the current user data folder.
//
// Main thread only.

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

  // Writes every value to disk. Returns false, with an error in the log, when that fails; the
  // values stay in memory and the file keeps what the last successful Flush() wrote.
  static bool Flush();
};

}  // namespace engine
