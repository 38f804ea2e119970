// Costs of the preference store with the 500 keys a long-played game may hold. The folder is a
// fresh one under the system's temporary folder, so Flush() pays for real syncs to that disk.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/alloc_counter.h"
#include "engine/core/runtime_reset.h"
#include "engine/core/user_data.h"
#include "engine/prefs/preference_file.h"
#include "engine/prefs/preference_store.h"
#include "engine/testing/temp_folder.h"

namespace {

constexpr int kKeys = 500;

std::string Key(int index) {
  return "collection item " + std::to_string(index) + " unlocked";
}

// A user data folder that exists for one benchmark and holds a store of kKeys mixed values.
class BenchStore {
 public:
  BenchStore() {
    engine::UserData::SetFolder(folder_.path());
    engine::RuntimeReset::RunAll();
    for (int i = 0; i < kKeys; ++i) {
      switch (i % 3) {
        case 0:
          engine::PreferenceStore::SetInt(Key(i), i * 7919);
          break;
        case 1:
          engine::PreferenceStore::SetFloat(Key(i), 1.f / float(i + 1));
          break;
        default:
          engine::PreferenceStore::SetString(Key(i), "value of item " + std::to_string(i));
      }
    }
  }
  ~BenchStore() {
    engine::RuntimeReset::RunAll();
    engine::UserData::SetFolder({});
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;

 private:
  engine::TempFolder folder_{"lumarith-prefs-bench"};
};

// What a change costs the frame: the main thread's share of a coin change and its Flush(), while
// the writer thread writes the earlier ones. Budget: 0.1 ms.
void BM_PreferenceStoreFlush500Keys(benchmark::State& state) {
  BenchStore store;
  const std::string key = Key(0);
  int coins = 0;
  if (!engine::PreferenceStore::Flush()) state.SkipWithError("Flush failed");  // starts the writer
  engine::PreferenceStore::WaitForWrites();
  const std::uint64_t before = bench::ThisThreadAllocationCount();
  for (auto _ : state) {
    engine::PreferenceStore::SetInt(key, ++coins);
    if (!engine::PreferenceStore::Flush()) state.SkipWithError("Flush failed");
  }
  state.counters["main allocs/iter"] = benchmark::Counter(
      double(bench::ThisThreadAllocationCount() - before), benchmark::Counter::kAvgIterations);
  // Outside the timed loop: the last write is the writer's business.
  if (!engine::PreferenceStore::WaitForWrites()) state.SkipWithError("a write failed");
}
BENCHMARK(BM_PreferenceStoreFlush500Keys)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The whole save, temporary file to folder sync, as the writer thread pays for it.
void BM_PreferenceStoreFlushAndWait500Keys(benchmark::State& state) {
  BenchStore store;
  for (auto _ : state) {
    if (!engine::PreferenceStore::Flush() || !engine::PreferenceStore::WaitForWrites())
      state.SkipWithError("the save failed");
  }
}
BENCHMARK(BM_PreferenceStoreFlushAndWait500Keys)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PreferenceStoreLoad500Keys(benchmark::State& state) {
  BenchStore store;
  if (!engine::PreferenceStore::Flush()) state.SkipWithError("Flush failed");
  engine::PreferenceStore::WaitForWrites();
  for (auto _ : state) {
    engine::RuntimeReset::RunAll();
    benchmark::DoNotOptimize(engine::PreferenceStore::HasKey(Key(0)));
  }
}
BENCHMARK(BM_PreferenceStoreLoad500Keys)->Unit(benchmark::kMicrosecond);

void BM_PreferenceStoreSerialize500Keys(benchmark::State& state) {
  engine::PreferenceValues values;
  for (int i = 0; i < kKeys; ++i) values.emplace(Key(i), 1.f / float(i + 1));
  for (auto _ : state) benchmark::DoNotOptimize(engine::PreferenceFile::Serialize(values));
}
BENCHMARK(BM_PreferenceStoreSerialize500Keys)->Unit(benchmark::kMicrosecond);

// Reads and writes of existing int keys happen during play, so they must not allocate.
void BM_PreferenceStoreGetSetInt(benchmark::State& state) {
  BenchStore store;
  const std::string key = Key(0);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    engine::PreferenceStore::SetInt(key, engine::PreferenceStore::GetInt(key) + 1);
  }
  state.counters["allocs/iter"] = benchmark::Counter(double(bench::AllocationCount() - before),
                                                     benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PreferenceStoreGetSetInt);

}  // namespace
