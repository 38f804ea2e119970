#pragma once
// Every kind of damaged stand-in for a file that a reader meets in the field, made from the bytes
// of a good one: the file cut short, one byte flipped, empty, huge, and things that are not a
// file at all (a pipe, a folder, a device, links to a device and to nothing). Each reader's
// tests run the same table, so no reader is checked against less than the others.

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DamagedFile {
  std::string kind;
  std::filesystem::path path;
  // Whether a reader may still take it: a flipped byte can leave text that still means
  // something, so only readers whose format checks every byte must refuse it.
  bool mayStillRead = false;
};

// Makes the table in `folder`, each file named after its kind and ending in `extension`.
// `good` is the whole of a file the reader takes.
inline std::vector<DamagedFile> MakeDamagedFiles(const std::filesystem::path& folder,
                                                 std::string_view good,
                                                 std::string_view extension) {
  namespace fs = std::filesystem;
  std::vector<DamagedFile> files;
  int count = 0;
  auto add = [&](std::string kind, std::string_view bytes, bool mayStillRead = false) {
    fs::path path = folder / ("damaged-" + std::to_string(++count) + std::string(extension));
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
    files.push_back({std::move(kind), path, mayStillRead});
    return path;
  };
  const std::size_t size = good.size();
  for (const double kept : {0.05, 0.25, 0.5, 0.75, 0.9, 0.999}) {
    const auto cut = static_cast<std::size_t>(static_cast<double>(size) * kept);
    if (cut < size) add("cut at " + std::to_string(kept * 100) + " %", good.substr(0, cut));
  }
  for (const double at : {0.0, 0.01, 0.1, 0.3, 0.5, 0.7, 0.9, 0.99}) {
    std::string flipped(good);
    const auto index = std::min(size - 1, static_cast<std::size_t>(static_cast<double>(size) * at));
    flipped[index] = static_cast<char>(flipped[index] ^ 0x5A);
    add("byte flipped at " + std::to_string(index), flipped, true);
  }
  add("empty", "");
  // Sparse: the first half of the file, then a hole up to a gigabyte that costs no disk.
  const fs::path huge = add("huge", good.substr(0, size / 2));
  fs::resize_file(huge, std::uintmax_t{1} << 30);

  auto place = [&](std::string kind, auto make) {
    fs::path path = folder / ("odd-" + std::to_string(++count) + std::string(extension));
    make(path);
    files.push_back({std::move(kind), path, false});
  };
  place("pipe", [](const fs::path& p) {
    if (::mkfifo(p.c_str(), 0600) != 0) throw std::runtime_error("cannot make a pipe");
  });
  place("folder", [](const fs::path& p) { fs::create_directory(p); });
  place("device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); });
  place("link to a device that takes nothing",
        [](const fs::path& p) { fs::create_symlink("/dev/full", p); });
  place("link to nothing", [&](const fs::path& p) { fs::create_symlink(folder / "absent", p); });
  place("link to a pipe", [&](const fs::path& p) {
    const fs::path pipe = p.string() + ".pipe";
    if (::mkfifo(pipe.c_str(), 0600) != 0) throw std::runtime_error("cannot make a pipe");
    fs::create_symlink(pipe, p);
  });
  return files;
}

}  // namespace engine
