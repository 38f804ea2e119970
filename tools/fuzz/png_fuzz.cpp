// Feeds arbitrary bytes to the PNG reader as a file (pictures come from the content folder, which
// the player can change): it must answer with a picture or a reason, never crash, and never take
// more memory than a picture the game could draw.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/png_file.h"

namespace {

const std::string& FilePath() {
  static const std::string path = [] {
    std::string name = "/tmp/lumarith-png-fuzz-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd >= 0) ::close(fd);
    std::atexit([] { std::remove(FilePath().c_str()); });
    return name;
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(FilePath().c_str(), "wb");
  if (!file) std::abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  std::string error;
  engine::LoadPng(FilePath(), "fuzzed", &error);
  return 0;
}
