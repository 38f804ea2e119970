#pragma once
// A copy of the shipped assets in a temporary folder, for a test to damage.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/testing/temp_folder.h"
#include "game/testing/game_test_world.h"

class ContentCopy {
 public:
  ContentCopy() {
    std::filesystem::copy(GameTestWorld::ShippedAssets(), root(),
                          std::filesystem::copy_options::recursive);
  }

  const std::filesystem::path& root() const { return folder_.path(); }

  void Write(const std::filesystem::path& relative, const std::string& text) const {
    std::ofstream(root() / relative, std::ios::binary | std::ios::trunc) << text;
  }
  std::string Read(const std::filesystem::path& relative) const {
    std::ifstream file(root() / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  // Replaces the first `from` in the file by `to`; throws when the file has no `from`, so that
  // a test never damages nothing.
  void Replace(const std::filesystem::path& relative, std::string_view from,
               std::string_view to) const {
    std::string text = Read(relative);
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
      throw std::runtime_error(relative.string() + " holds no " + std::string(from));
    text.replace(at, from.size(), to);
    Write(relative, text);
  }
  void Remove(const std::filesystem::path& relative) const {
    std::filesystem::remove(root() / relative);
  }

 private:
  engine::TempFolder folder_{"lumarith-content"};
};
