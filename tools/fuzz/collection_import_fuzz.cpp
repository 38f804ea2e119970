// Feeds arbitrary text to the collection's two ways in from outside the game's own memory: the
// stored record (read back on the first frame of a run) and the cloud copy of the progress, each
// imported against the shipped catalogue. Neither may crash, whatever the text.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/prefs/preference_file.h"
#include "engine/prefs/preference_store.h"
#include "game/collection/compendium.h"
#include "game/persistence/cloud_save_data.h"
#include "game/testing/game_test_world.h"

namespace {

// One run of the game for the whole fuzzing session: building the scene costs far more than one
// input. It ends at exit like any run (the catalogue goes with it, before the statics it uses).
GameTestWorld& Run() {
  static GameTestWorld run;
  static const bool started = (run.world().Step(), true);
  (void)started;
  return run;
}

// A damaged record is kept aside as a file each time; the folder would fill up.
void RemoveDamagedCopies() {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(Run().userFolder(), ec), end; !ec && it != end;
       it.increment(ec))
    if (it->path().filename().string().find(".damaged-") != std::string::npos)
      std::filesystem::remove(it->path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run();
  const engine::LogCapture quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (engine::PreferenceFile::IsValidText(text)) {
    engine::PreferenceStore::SetString(Compendium::SaveFileName, text);
    Compendium::LoadLocalSavedData();
    RemoveDamagedCopies();
  }
  if (const std::optional<CloudSaveData> cloud = CloudSaveData::FromBytes(text))
    Compendium::ImportCollectedItemsList(cloud->collectionList);
  return 0;
}
