#include "game/persistence/cloud_save_data.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/json/json.h"

std::string CloudSaveData::ToBytes() const {
  std::string text = engine::Json::Write(*this);
  std::replace(text.begin(), text.end(), '{', '<');
  std::replace(text.begin(), text.end(), '}', '>');
  return text;
}

std::optional<CloudSaveData> CloudSaveData::FromBytes(const std::string& bytes) {
  if (bytes.empty()) return std::nullopt;
  // The substitution covers the whole text, so a "<" or ">" inside a name comes back as a
  // brace: the stored form cannot tell them apart.
  std::string text = bytes;
  std::replace(text.begin(), text.end(), '<', '{');
  std::replace(text.begin(), text.end(), '>', '}');
  try {
    return engine::Json::Read<CloudSaveData>(text);
  } catch (const engine::JsonError& error) {
    engine::Log::Warning(std::string("The cloud record does not read: ") + error.what());
    return std::nullopt;
  }
}
