// Feeds arbitrary bytes to the preference-store file reader: it must answer with values or a
// reason, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/prefs/preference_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::PreferenceFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
