// The save cipher on a 50 KB collection record: one Encrypt and one Decrypt, each deriving its
// key anew as the game does.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/backend/headless/headless_world.h"
#include "engine/resources/resources.h"
#include "game/persistence/aes.h"

namespace {

void BM_EncryptThenDecrypt50KB(benchmark::State& state) {
  engine::HeadlessWorld world;
  engine::Resources::SetRoot(LUMARITH_ASSETS_DIR);
  std::string record;
  while (record.size() < 50 * 1024) record += "{\"family\":7,\"member\":12,\"count\":3},";
  record.resize(50 * 1024);
  for (auto _ : state) {
    const std::string cipher = Cryptography::AES::Encrypt(record, "collection password");
    benchmark::DoNotOptimize(Cryptography::AES::Decrypt(cipher, "collection password"));
  }
}
BENCHMARK(BM_EncryptThenDecrypt50KB)->Unit(benchmark::kMillisecond);

}  // namespace
