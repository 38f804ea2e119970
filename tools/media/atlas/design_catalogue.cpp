/*
 * Loads the catalogue asset by name and parses it into the catalogue structs, whose Visit methods
 * name the JSON fields; a missing asset and a malformed one both end as nullopt with a message.
 */
#include "tools/media/atlas/design_catalogue.h"

#include "engine/json/json.h"
#include "engine/resources/resources.h"

namespace media {

namespace {
constexpr const char* kCatalogueAssetName = "CubesCollection";
}

std::optional<DesignCatalogue> LoadDesignCatalogue(const std::filesystem::path& assetsRoot,
                                                   std::string* error) {
  // The lookup by name searches below this root, so it has to be set before LoadText.
  engine::Resources::SetRoot(assetsRoot);
  const std::optional<std::string> text = engine::Resources::LoadText(kCatalogueAssetName);
  if (!text) {
    if (error)
      *error =
          std::string("no readable asset ") + kCatalogueAssetName + " under " + assetsRoot.string();
    return std::nullopt;
  }
  try {
    return engine::Json::Read<DesignCatalogue>(*text);
  } catch (const engine::JsonError& e) {
    if (error) *error = std::string(kCatalogueAssetName) + " does not parse: " + e.what();
    return std::nullopt;
  }
}

}  // namespace media
