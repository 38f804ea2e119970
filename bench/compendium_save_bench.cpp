// Saving the collection on the main thread: the record's JSON, the cipher (its key derived anew
// each time, as the game does) and the hand-over to the preference store's writer thread, which
// does the disk work off the frame. The collection holds every design of the catalogue.

#include <benchmark/benchmark.h>

#include "engine/prefs/preference_store.h"
#include "game/block/cube.h"
#include "game/block/cubes_collection.h"
#include "game/collection/compendium.h"
#include "game/testing/game_test_world.h"

namespace {

void BM_SaveCompendiumDataEveryDesign(benchmark::State& state) {
  GameTestWorld run;
  run.world().Step();
  CubesCollection::CubesByFamilyName();  // the pool: one cube of every design
  for (Cube* cube : CubesCollection::cubes()) Compendium::AddItem(*cube, 3);
  Compendium::SaveCompendiumData(false);
  engine::PreferenceStore::WaitForWrites();
  for (auto _ : state) Compendium::SaveCompendiumData(false);
  engine::PreferenceStore::WaitForWrites();
  state.counters["designs"] = static_cast<double>(Compendium::collectionList().size());
}
BENCHMARK(BM_SaveCompendiumDataEveryDesign)->Unit(benchmark::kMillisecond);

}  // namespace
