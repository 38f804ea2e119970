// Feeds arbitrary bytes to the packed-picture reader (the design atlas's) as a file: pictures
// come from the content folder, which the player can change. It must answer with a picture or a
// reason, never crash, never unpack past the pixels it made, and never take more memory than a
// picture the game could draw.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/packed_picture.h"

namespace {

const std::string& FilePath() {
  static const std::string path = [] {
    std::string name = "/tmp/lumarith-packed-fuzz-XXXXXX";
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
  engine::LoadPackedPicture(FilePath(), "fuzzed", &error);
  return 0;
}
