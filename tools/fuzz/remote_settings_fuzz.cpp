// Feeds arbitrary text to the reader of the remote configuration's answer and of the settings in
// it: the answer must parse or be refused with a reason, and the settings must read field by
// field (a field that does not read keeps its default) or be refused, never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/json/json.h"
#include "game/persistence/remote_config_manager.h"
#include "sdk/remoteconfig/app_config.h"

namespace {

void ReadSettings(const std::string& json) {
  RemoteConfigSettings settings;
  try {
    engine::Json::ReadEachFieldInto(json, settings);
  } catch (const engine::JsonError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::LogCapture quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (const std::optional<sdk::AppConfig> answer = sdk::AppConfig::Parse(text, error)) {
    RemoteConfigManager::WhyUnreadable(*answer);
    ReadSettings(answer->GetJson(RemoteConfigManager::kSettingsKey));
  }
  // The settings' own text, as it stands under the key.
  ReadSettings(std::string(text));
  return 0;
}
