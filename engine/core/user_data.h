#pragma once
// Where the game keeps what it stores for the player: $XDG_DATA_HOME/lumarith, else
// ~/.local/share/lumarith. Tests point it at a folder of their own.

#include <filesystem>

namespace engine {

class UserData {
 public:
  // The folder, created on first use.
  static const std::filesystem::path& Folder();
  // Overrides the folder (tests, tools); an empty path returns to the default.
  static void SetFolder(const std::filesystem::path& folder);
};

}  // namespace engine
