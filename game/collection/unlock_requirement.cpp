#include "game/collection/unlock_requirement.h"

#include <map>
#include <memory>

#include "engine/core/runtime_reset.h"
#include "engine/resources/resources.h"
#include "game/collection/collected_family_unlock_requirement.h"
#include "game/collection/collected_quality_unlock_requirement.h"

namespace {

// Every requirement of the run by asset name; the folder an asset sits in says its kind.
std::map<std::string, std::unique_ptr<IUnlockRequirement>>& Loaded() {
  static std::map<std::string, std::unique_ptr<IUnlockRequirement>> loaded;
  return loaded;
}

bool loaded = false;

[[maybe_unused]] const bool registered = engine::RuntimeReset::Register([] {
  Loaded().clear();
  loaded = false;
});

template <class Requirement>
void LoadKind() {
  for (auto& asset : engine::Resources::LoadAll<Requirement>(Requirement::kAssetFolder))
    Loaded()[asset.name] = std::make_unique<Requirement>(std::move(asset.value));
}

}  // namespace

const IUnlockRequirement* IUnlockRequirement::Find(const std::string& assetName) {
  if (!loaded) {
    loaded = true;
    LoadKind<CollectedFamilyUnlockRequirement>();
    LoadKind<CollectedQualityUnlockRequirement>();
  }
  const auto found = Loaded().find(assetName);
  return found == Loaded().end() ? nullptr : found->second.get();
}
