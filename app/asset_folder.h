#pragma once
// Where the game's content is: the folder given on the command line, else the one installed
// beside the program (<prefix>/share/lumarith/assets for <prefix>/bin/lumarith), else the
// source tree's, for a program run from its build folder.

#include <filesystem>
#include <optional>
#include <vector>

class AssetFolder {
 public:
  // A file every content folder has; a folder without it is not one.
  static constexpr const char* kMarker = "Cubes/CubesCollection.json";

  // The folder, or nothing when none of the candidates holds the content.
  static std::optional<std::filesystem::path> Find(
      const std::optional<std::filesystem::path>& requested);
  // Where Find looks, in order.
  static std::vector<std::filesystem::path> Candidates(
      const std::optional<std::filesystem::path>& requested);
  // The installed folder for a program at `executable`.
  static std::filesystem::path InstalledBeside(const std::filesystem::path& executable);
};
