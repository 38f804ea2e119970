#pragma once
// The sound effects' channels, mixed by us rather than by SDL_mixer so that an effect is held as
// it was decoded: 16-bit samples at the device's rate, one or two channels. SDL_mixer mixes only
// chunks in the device's own format (float stereo here), four times the memory of a mono
// effect. Each voice plays one effect at a volume in the device's 128 steps, as SDL_mixer's
// channels did, and adds into the float mix on the device's thread: a 16-bit sample s at volume v
// adds s / 32768 * v, exactly what SDL's conversion and mix gave.
//
// Play, volume, fade and halt come from the main thread; MixInto runs on the device's thread.
// One mutex guards the voices, held for a few table writes or one buffer's mix.

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace engine::sdl {

// One effect, decoded once: interleaved 16-bit frames of one or two channels.
struct EffectSamples {
  std::vector<std::int16_t> samples;
  int channels = 1;

  std::size_t frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
};

class EffectVoices {
 public:
  static constexpr int kVoices = 32;

  // Starts `effect` on `voice` from its first frame, replacing whatever the voice played. The
  // samples must outlive the play (the device keeps its effects until it closes).
  void Play(int voice, const EffectSamples& effect, bool loop, float volume);
  void SetVolume(int voice, float volume);
  // Brings the voice down to silence over `frames` frames, then ends it.
  void FadeOut(int voice, int frames);
  void Halt(int voice);
  void HaltAll();
  bool Playing(int voice) const;
  // What the voice plays at now, fading included.
  float Volume(int voice) const;

  // Adds every playing voice into `mix` (interleaved frames of `channels`), advancing them. A
  // mono effect goes to the first two channels alike; a stereo one keeps its sides, and is
  // halved into a mono device. Channels past the second are left as they are.
  void MixInto(std::span<float> mix, int channels);

 private:
  struct Voice {
    const std::int16_t* samples = nullptr;
    std::size_t frames = 0;
    std::size_t position = 0;  // the next frame to mix
    int channels = 1;
    bool loop = false;
    bool playing = false;
    float volume = 0.0f;
    float fadeStep = 0.0f;  // taken off the volume each frame while fading out
  };

  static void MixVoice(Voice& voice, std::span<float> mix, int channels);

  mutable std::mutex mutex_;
  std::array<Voice, kVoices> voices_{};
};

}  // namespace engine::sdl
