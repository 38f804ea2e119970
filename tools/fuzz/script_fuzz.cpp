// Feeds arbitrary text to the scripted mode's parser (lumarith --script FILE): it must answer
// with the actions or the line and the mistake, never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  Script::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
  return 0;
}
