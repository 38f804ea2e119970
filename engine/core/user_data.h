#pragma once
// Where the game keeps what it stores for the player: $XDG_DATA_HOME/lumarith, else
// ~/.local/share/lumarith. Tests point it at a folder of their own.

#include <filesystem>
#include <string>

namespace engine {

class UserData {
 public:
  // The folder, created on first use.
  static const std::filesystem::path& Folder();
  // Overrides the folder (tests, tools); an empty path returns to the default.
  static void SetFolder(const std::filesystem::path& folder);
  // A path as the player reads it: under the home folder ($HOME) it starts "~/", which keeps it
  // short enough to read in a window; elsewhere it is shown whole.
  static std::string ForDisplay(const std::filesystem::path& path);
};

}  // namespace engine
