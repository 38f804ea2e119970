#include "game/collection/unlock_requirement.h"

#include <map>

#include "engine/core/runtime_reset.h"
#include "engine/resources/resources.h"

namespace {

// A requirement as authored; it cannot be met while the collection is empty.
class AuthoredRequirement : public IUnlockRequirement {
 public:
  std::string message;
  bool CanUnlock() const override { return false; }
  std::string lockedMessage() const override { return message; }

  template <class V>
  void Visit(V& v) {
    v("lockedMessage", message);
  }
};

std::map<std::string, std::unique_ptr<AuthoredRequirement>>& Loaded() {
  static std::map<std::string, std::unique_ptr<AuthoredRequirement>> loaded;
  return loaded;
}

[[maybe_unused]] const bool registered = engine::RuntimeReset::Register([] { Loaded().clear(); });

}  // namespace

const IUnlockRequirement* IUnlockRequirement::Find(const std::string& assetName) {
  auto& loaded = Loaded();
  auto found = loaded.find(assetName);
  if (found == loaded.end()) {
    std::unique_ptr<AuthoredRequirement> requirement;
    if (auto asset = engine::Resources::Load<AuthoredRequirement>(assetName))
      requirement = std::make_unique<AuthoredRequirement>(std::move(*asset));
    found = loaded.emplace(assetName, std::move(requirement)).first;
  }
  return found->second.get();
}
