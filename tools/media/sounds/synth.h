#pragma once
// The few instruments the game's sounds are made of, written into mono sample buffers at
// 44.1 kHz. Everything is plain arithmetic on a seeded generator, so the same program writes the
// same sounds on every run.
//
// A voice starts with a raised-cosine attack and decays or releases to silence on its own, so no
// sound starts or stops with a click. A buffer marked as a loop takes a voice that runs past its
// end back in at its start, which makes the loop seamless.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace sounds {

constexpr int kRate = 44100;

using Samples = std::vector<float>;

// Equal temperament from A4 = 440 Hz (MIDI note 69).
float NoteHz(int midiNote);

// A small, fully specified generator (xorshift64*): the standard library's distributions may
// differ between library versions, and the sounds must not.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  std::uint32_t Next();
  float Uniform();  // [0, 1)
  float Bipolar();  // [-1, 1)
  int Below(int count);

 private:
  std::uint64_t state_;
};

// One sine component of a voice: its frequency as a ratio of the voice's, its amplitude and the
// time constant of its exponential decay in seconds (0: it holds for the voice's length).
struct Partial {
  float ratio;
  float amplitude;
  float decaySeconds;
};

// Where voices are written: a buffer, and whether it is a loop.
struct Canvas {
  Samples& samples;
  bool loop = false;

  std::size_t size() const { return samples.size(); }
  // Adds `value` at `index`: wrapped on a loop, dropped past the end otherwise.
  void Add(std::size_t index, float value);
};

Samples Silence(double seconds);
std::size_t ToFrames(double seconds);

// A struck or plucked tone: each partial decays on its own. Lasts until the slowest partial is
// 80 dB down.
void Strike(Canvas canvas, double start, float hz, float amplitude,
            std::span<const Partial> partials, double attackSeconds = 0.003);

// A held tone that glides exponentially from `fromHz` to `toHz` over its length, with a raised
// cosine attack and release. Partials with a decay fade faster than the tone.
void Glide(Canvas canvas, double start, double seconds, float fromHz, float toHz, float amplitude,
           std::span<const Partial> partials, double attackSeconds, double releaseSeconds);

// A soft pad note: three slightly detuned copies of a warm tone, with a slow swell in and out.
void Pad(Canvas canvas, double start, double seconds, float hz, float amplitude,
         double attackSeconds, double releaseSeconds);

// Band-limited noise (a breath, a brush, the grain of a click) with an attack and an exponential
// decay; `sustainSeconds` of steady noise come between them.
void Noise(Canvas canvas, double start, float amplitude, float lowHz, float highHz,
           double attackSeconds, double sustainSeconds, double decaySeconds, Rng& rng);

// A second-order filter (the audio cookbook's forms).
class Biquad {
 public:
  static Biquad LowPass(float hz, float q = 0.7071f);
  static Biquad HighPass(float hz, float q = 0.7071f);
  static Biquad BandPass(float hz, float q);
  float Process(float x);

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

void Filter(Samples& samples, Biquad filter);

// A small room: four damped combs and two all-passes. `mix` is the share of the wet sound.
void Reverb(Samples& samples, float mix, float roomSize, float damping);
// A repeating echo of `delaySeconds`.
void Echo(Samples& samples, double delaySeconds, float feedback, float mix);

// Runs `process` (an echo, a reverb) over a loop as if it had been playing for a while, so that
// the tail of the end carries into the start and the loop stays seamless.
void ProcessAsLoop(Samples& loop, const std::function<void(Samples&)>& process);

// Cuts the sound after it has fallen `belowPeakDb` under its peak, fades the last moments to
// zero and leaves `paddingSeconds` of silence after it. False when the sound had not fallen that
// far by the end of its buffer (the buffer is too short for its tail).
bool TrimTail(Samples& samples, float belowPeakDb, double paddingSeconds);

void Scale(Samples& samples, float gain);

}  // namespace sounds
