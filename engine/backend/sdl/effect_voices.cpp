/*
 * Mixes up to 32 one-shot or looping 16-bit effects into a float buffer. Play fills a slot of the
 * voice table; MixInto walks the slots that are playing, and MixVoice adds their frames, advances
 * them and ends them when the effect or its fade runs out. Methods that touch the table hold the
 * one mutex, so control calls and the mix may run on different threads.
 */
#include "engine/backend/sdl/effect_voices.h"

#include <algorithm>

namespace engine::sdl {

namespace {

constexpr float kSampleScale = 1.0f / 32768.0f;

bool Valid(int voice) {
  return voice >= 0 && voice < EffectVoices::kVoices;
}

}  // namespace

void EffectVoices::Play(int voice, const EffectSamples& effect, bool loop, float volume) {
  if (!Valid(voice)) return;
  const std::lock_guard lock(mutex_);
  Voice& v = voices_[static_cast<std::size_t>(voice)];
  // Only the pointer is kept, so the effect's vector must not be resized either while the voice
  // plays.
  v.samples = effect.samples.data();
  v.frames = effect.frames();
  v.channels = effect.channels;
  v.position = 0;
  v.loop = loop;
  v.volume = volume;
  // Cancels a fade left from the previous effect, which would otherwise silence the new one and
  // make SetVolume ignore its calls.
  v.fadeStep = 0.0f;
  v.playing = v.frames > 0 && (effect.channels == 1 || effect.channels == 2);
}

void EffectVoices::SetVolume(int voice, float volume) {
  if (!Valid(voice)) return;
  const std::lock_guard lock(mutex_);
  Voice& v = voices_[static_cast<std::size_t>(voice)];
  // A fade on its way out keeps going down.
  if (v.fadeStep == 0.0f) v.volume = volume;
}

void EffectVoices::FadeOut(int voice, int frames) {
  if (!Valid(voice)) return;
  const std::lock_guard lock(mutex_);
  Voice& v = voices_[static_cast<std::size_t>(voice)];
  if (!v.playing) return;
  // Also keeps the division below from a zero count, and a zero step from meaning "no fade".
  if (frames <= 0 || v.volume <= 0.0f) {
    v.playing = false;
    return;
  }
  // A volume of 0.5 over 100 frames loses 0.005 a frame.
  v.fadeStep = v.volume / static_cast<float>(frames);
}

void EffectVoices::Halt(int voice) {
  if (!Valid(voice)) return;
  const std::lock_guard lock(mutex_);
  voices_[static_cast<std::size_t>(voice)].playing = false;
}

void EffectVoices::HaltAll() {
  const std::lock_guard lock(mutex_);
  for (Voice& v : voices_) v.playing = false;
}

bool EffectVoices::Playing(int voice) const {
  if (!Valid(voice)) return false;
  const std::lock_guard lock(mutex_);
  return voices_[static_cast<std::size_t>(voice)].playing;
}

float EffectVoices::Volume(int voice) const {
  if (!Valid(voice)) return 0.0f;
  const std::lock_guard lock(mutex_);
  return voices_[static_cast<std::size_t>(voice)].volume;
}

void EffectVoices::MixInto(std::span<float> mix, int channels) {
  if (channels <= 0) return;
  const std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.playing) MixVoice(v, mix, channels);
}

void EffectVoices::MixVoice(Voice& v, std::span<float> mix, int channels) {
  const std::size_t outFrames = mix.size() / static_cast<std::size_t>(channels);
  const auto out = static_cast<std::size_t>(channels);
  for (std::size_t frame = 0; frame < outFrames && v.playing; ++frame) {
    // Checked before reading, so an effect that ends exactly with the buffer still counts as
    // playing until the next mix.
    if (v.position >= v.frames) {
      if (!v.loop) {
        v.playing = false;
        break;
      }
      v.position = 0;
    }
    const std::int16_t* in = v.samples + v.position * static_cast<std::size_t>(v.channels);
    const float gain = v.volume * kSampleScale;
    const float left = static_cast<float>(in[0]) * gain;
    const float right = v.channels == 2 ? static_cast<float>(in[1]) * gain : left;
    float* at = mix.data() + frame * out;
    if (channels == 1) {
      // The average of both sides: 0.5 and 0.25 add 0.375.
      at[0] += v.channels == 2 ? (left + right) * 0.5f : left;
    } else {
      at[0] += left;
      at[1] += right;
    }
    ++v.position;
    if (v.fadeStep > 0.0f) {
      v.volume = std::max(v.volume - v.fadeStep, 0.0f);
      if (v.volume <= 0.0f) v.playing = false;
    }
  }
}

}  // namespace engine::sdl
