#pragma once
// What the atlas needs from the cube catalogue asset: each family's name and quality colour,
// and each design's name and code point, in catalogue order. Read from the same asset the
// game loads ("CubesCollection"), so the atlas follows the catalogue without a second list.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace media {

struct CatalogueDesign {
  std::string name;
  std::string codePoint;

  template <class V>
  void Visit(V& v) {
    v("name", name);
    v("codePoint", codePoint);
  }
};

struct CatalogueFamily {
  std::string familyName;
  glm::vec4 qualityColor{1.0f};
  std::vector<CatalogueDesign> members;

  template <class V>
  void Visit(V& v) {
    v("familyName", familyName);
    v("qualityColor", qualityColor);
    v("members", members);
  }
};

struct DesignCatalogue {
  std::vector<CatalogueFamily> families;

  template <class V>
  void Visit(V& v) {
    v("families", families);
  }
};

// The catalogue asset found under `assetsRoot` the way the game finds it (by name, anywhere
// below the root). nullopt, with `error`, when it is missing or does not parse.
std::optional<DesignCatalogue> LoadDesignCatalogue(const std::filesystem::path& assetsRoot,
                                                   std::string* error);

}  // namespace media
