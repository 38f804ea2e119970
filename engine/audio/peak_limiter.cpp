/*
 * Turns a mix down frame by frame, carrying the gain from one block to the next in gain_. Process
 * works on local copies and publishes gain and peaks once per block. Restart must not overlap
 * Process, because release_ is a plain float.
 */
#include "engine/audio/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A failed exchange reloads seen, so the loop ends once another thread has stored a higher peak.
void RaiseTo(std::atomic<float>& meter, float value) {
  float seen = meter.load(std::memory_order_relaxed);
  while (value > seen && !meter.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
  }
}

}  // namespace

PeakLimiter::PeakLimiter(float ceiling, float releaseSeconds, int sampleRate)
    : ceiling_(ceiling), releaseSeconds_(releaseSeconds) {
  Restart(sampleRate);
}

float PeakLimiter::FromDecibels(float decibels) {
  return std::pow(10.0f, decibels / 20.0f);
}

float PeakLimiter::ToDecibels(float amplitude) {
  // The floor makes silence read -200 dB instead of minus infinity.
  return 20.0f * std::log10(std::max(amplitude, 1e-10f));
}

void PeakLimiter::Restart(int sampleRate) {
  const float frames = releaseSeconds_ * static_cast<float>(std::max(sampleRate, 1));
  // With 0.1 s at 48000 Hz, frames is 4800, and after that many frames about 37% of a reduction
  // remains.
  release_ = frames > 1.0f ? 1.0f - std::exp(-1.0f / frames) : 1.0f;
  gain_.store(1.0f, std::memory_order_relaxed);
  ResetMeters();
}

void PeakLimiter::ResetMeters() {
  inputPeak_.store(0.0f, std::memory_order_relaxed);
  outputPeak_.store(0.0f, std::memory_order_relaxed);
}

void PeakLimiter::Process(std::span<float> samples, int channels) {
  if (channels <= 0) return;
  float gain = gain_.load(std::memory_order_relaxed);
  float inPeak = 0.0f;
  float outPeak = 0.0f;
  const std::size_t frameSize = static_cast<std::size_t>(channels);
  // An incomplete last frame is left unchanged.
  for (std::size_t frame = 0; frame + frameSize <= samples.size(); frame += frameSize) {
    const std::span<float> sample = samples.subspan(frame, frameSize);
    float peak = 0.0f;
    for (const float s : sample) peak = std::max(peak, std::fabs(s));
    // The most this frame may be given and stay under the ceiling; the gain falls to it at
    // once and climbs back towards it, never past it.
    const float allowed = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    // With ceiling 0.5, a peak of 1.0 drops gain to 0.5; a quiet frame at release_ 0.01 then gives
    // 0.505.
    gain = allowed < gain ? allowed : gain + (allowed - gain) * release_;
    for (float& s : sample) s *= gain;
    inPeak = std::max(inPeak, peak);
    outPeak = std::max(outPeak, peak * gain);
  }
  gain_.store(gain, std::memory_order_relaxed);
  RaiseTo(inputPeak_, inPeak);
  RaiseTo(outputPeak_, outPeak);
}

}  // namespace engine
