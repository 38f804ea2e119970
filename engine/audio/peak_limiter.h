#pragma once
// Keeps a mix's peaks at or under a ceiling. Effects overlap freely and their sum can pass full
// scale; rather than let the device clip it (a harsh crackle), the limiter turns the whole mix
// down on the very sample that would pass the ceiling and lets it come back smoothly over its
// release time. A lone effect under the ceiling plays untouched; a pile-up plays a little
// quieter. There is no look-ahead, so the ceiling holds exactly and nothing is delayed.
//
// Process runs on the sound device's thread; the meters may be read and reset from any thread.

#include <atomic>
#include <span>

namespace engine {

class PeakLimiter {
 public:
  // `ceiling` is a linear amplitude (1 is full scale).
  PeakLimiter(float ceiling, float releaseSeconds, int sampleRate);

  static float FromDecibels(float decibels);
  static float ToDecibels(float amplitude);

  // Limits interleaved frames of `channels` samples in place. Every channel of a frame gets the
  // same gain, so the stereo picture does not move.
  void Process(std::span<float> samples, int channels);
  // Back to full gain, for a new stream at `sampleRate`; the meters are cleared.
  void Restart(int sampleRate);

  float ceiling() const { return ceiling_; }
  float gain() const { return gain_.load(std::memory_order_relaxed); }
  // The largest magnitude that came in, and that went out, since the meters were last reset.
  float inputPeak() const { return inputPeak_.load(std::memory_order_relaxed); }
  float outputPeak() const { return outputPeak_.load(std::memory_order_relaxed); }
  void ResetMeters();

 private:
  const float ceiling_;
  const float releaseSeconds_;
  float release_ = 0;  // the share of the way back to full gain made each frame
  std::atomic<float> gain_{1.0f};
  std::atomic<float> inputPeak_{0.0f};
  std::atomic<float> outputPeak_{0.0f};
};

}  // namespace engine
