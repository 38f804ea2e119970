#include "game/collection/unlock_requirement.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/collection/collected_family_unlock_requirement.h"
#include "game/collection/collected_quality_unlock_requirement.h"

namespace {

// Every requirement of the run by asset name; the folder an asset sits in says its kind.
std::map<std::string, std::unique_ptr<IUnlockRequirement>>& Loaded() {
  static std::map<std::string, std::unique_ptr<IUnlockRequirement>> loaded;
  return loaded;
}

// Names asked for and not found, each reported once.
std::set<std::string>& Reported() {
  static std::set<std::string> reported;
  return reported;
}

bool loaded = false;

void ReportUnreadable(const std::string& assetName) {
  if (!Reported().insert(assetName).second) return;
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
  if (found != Loaded().end()) return found->second.get();
  ReportUnreadable(assetName);
  return nullptr;
}

void IUnlockRequirement::ForgetRun() {
  Loaded().clear();
  Reported().clear();
  loaded = false;
}
