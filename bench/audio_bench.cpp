// Effects played the way the game plays them during a game, with an output installed as the
// sound backend installs one: a one-shot on a player routed to a mixer group, then a frame.
// Reports the heap allocations per one-shot; playing an effect must allocate nothing.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/alloc_counter.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/backend/headless/headless_world.h"
#include "engine/scene/scene_object.h"

namespace {

// Reads what a backend reads of each call, and nothing more.
class CountingOutput : public engine::AudioOutput {
 public:
  void PlayClip(const engine::AudioSource&, const engine::AudioClip&, const OwnClip&) override {
    ++calls;
  }
  void PlayOneShot(const engine::AudioSource& source, const engine::AudioClip& clip, float volume,
                   float) override {
    gain += volume * source.outputAudioMixerGroup()->gain() * clip.length();
    ++calls;
  }
  void Stop(const engine::AudioSource&) override { ++calls; }
  void VolumeChanged(const engine::AudioSource&, float) override { ++calls; }
  void PitchChanged(const engine::AudioSource&, float) override { ++calls; }
  void SourceDestroyed(engine::ObjectId) override { ++calls; }
  void GroupVolumesChanged(const engine::AudioMixer&) override { ++calls; }

  std::uint64_t calls = 0;
  float gain = 0.0f;
};

void BM_OneShotThroughTheOutput(benchmark::State& state) {
  engine::HeadlessWorld world;
  CountingOutput output;
  engine::AudioOutput::Install(&output);
  const auto mixer = engine::AudioMixer::Create("Main");
  mixer->ExposeVolume("SFXVolume", mixer->AddGroup("SFX"), -6.0f);
  auto* player = engine::SceneObject::Create("SFX Player")->AddComponent<engine::AudioSource>();
  player->SetOutputAudioMixerGroup(mixer->FindGroup("SFX"));
  const auto tick = engine::AudioClip::Create("CubeSelected", 0.01f);
  for (int i = 0; i < 2 * 1024; ++i) {  // fills the sound history up to its steady size
    player->PlayOneShot(tick, 0.75f);
    world.Step();
  }
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    player->PlayOneShot(tick, 0.75f);
    world.Step();
  }
  state.counters["allocs/one-shot"] = benchmark::Counter(double(bench::AllocationCount() - before),
                                                         benchmark::Counter::kAvgIterations);
  benchmark::DoNotOptimize(output.gain);
  engine::AudioOutput::Install(nullptr);
}
BENCHMARK(BM_OneShotThroughTheOutput)->Unit(benchmark::kMicrosecond);

}  // namespace
