#include "game/collection/unlock_requirement.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/resources/resources.h"
#include "game/collection/collected_family_unlock_requirement.h"
#include "game/collection/collected_quality_unlock_requirement.h"

namespace {

// The run's requirements, loaded at first use.
struct Requirements {
  // Every requirement by asset name; the folder an asset sits in says its kind.
  std::map<std::string, std::unique_ptr<IUnlockRequirement>> byName;
  // Names asked for and not found, each reported once.
  std::set<std::string> reported;
  bool loaded = false;
};

Requirements& Run() {
  return engine::Runtime::Current().Get<Requirements>();
}

void ReportUnreadable(const std::string& assetName) {
  if (!Run().reported.insert(assetName).second) return;
  const std::optional<std::filesystem::path> file = engine::Resources::PathOf(assetName);
  // Appended piece by piece: GCC 12 at -O3 takes `"(" + std::string` for an overlapping copy
  // (-Werror=restrict), which stops the release build.
  std::string what = "is missing";
  if (file) {
    what = '(';
    what += file->string();
    what += ") does not read as an unlock requirement";
  }
  engine::Log::Error("The unlock requirement '" + assetName + "' " + what +
                     "; the families it guards stay locked");
}

template <class Requirement>
void LoadKind() {
  for (auto& asset : engine::Resources::LoadAll<Requirement>(Requirement::kAssetFolder))
    Run().byName[asset.name] = std::make_unique<Requirement>(std::move(asset.value));
}

}  // namespace

const IUnlockRequirement* IUnlockRequirement::Find(const std::string& assetName) {
  Requirements& run = Run();
  if (!run.loaded) {
    run.loaded = true;
    LoadKind<CollectedFamilyUnlockRequirement>();
    LoadKind<CollectedQualityUnlockRequirement>();
  }
  const auto found = run.byName.find(assetName);
  if (found != run.byName.end()) return found->second.get();
  ReportUnreadable(assetName);
  return nullptr;
}
