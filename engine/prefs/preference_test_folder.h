#pragma once
// Test fixture for the preference tests: a fresh user data folder of the test's own and a fresh
// runtime, so that each test starts from exactly what it puts on disk.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/runtime_reset.h"
#include "engine/core/user_data.h"
#include "engine/prefs/preference_store.h"
#include "engine/testing/temp_folder.h"

namespace engine {

class PreferenceTestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    UserData::SetFolder(folder_);
    RuntimeReset::RunAll();
  }

  void TearDown() override {
    RuntimeReset::RunAll();
    UserData::SetFolder({});
  }

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path StoreFile() const { return folder_ / PreferenceStore::kFileName; }

  static std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  // Every file in the folder whose name starts with `prefix`, sorted.
  std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
  }

 private:
  TempFolder temp_{"lumarith-prefs"};
  std::filesystem::path folder_ = temp_.path();
};

}  // namespace engine
