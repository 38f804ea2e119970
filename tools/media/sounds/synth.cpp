/*
 * Builds sounds as sums in a float buffer and then reworks that buffer in place. The voices
 * (struck, gliding, pad and noise) turn seconds into frames, shape an envelope and add through the
 * Canvas, so they layer on what is already there. The filter, reverb and echo run over the
 * finished mix sample by sample, carrying state from one sample to the next, and keep the buffer's
 * length. Trimming measures against the peak, so it belongs after them.
 */
#include "tools/media/sounds/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sounds {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// 19845 Hz at this rate, a little under the 22050 Hz above which a sine would fold back as a false
// lower tone.
constexpr double kNyquistGuard = 0.45 * kRate;  // partials above this are left out

double RaisedCosine(double t) {  // 0 → 1 over t in [0, 1]
  return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(t, 0.0, 1.0));
}

}  // namespace

float NoteHz(int midiNote) {
  return static_cast<float>(440.0 * std::pow(2.0, (midiNote - 69) / 12.0));
}

// A zero state would stay zero forever, which is why the constructor replaces a zero seed.
// Changing a shift or the order of the steps changes the noise in the sounds.
std::uint32_t Rng::Next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return static_cast<std::uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
}

// Keeps 24 bits, which a float holds exactly, so the largest result is 16777215/16777216. Dividing
// all 32 bits could round up to 1.
float Rng::Uniform() {
  return static_cast<float>(Next() >> 8) / 16777216.0f;
}

float Rng::Bipolar() {
  return 2.0f * Uniform() - 1.0f;
}

// `count` must be positive; the result runs from 0 to count - 1.
int Rng::Below(int count) {
  return static_cast<int>(Next() % static_cast<std::uint32_t>(count));
}

void Canvas::Add(std::size_t index, float value) {
  if (loop) {
    samples[index % samples.size()] += value;
  } else if (index < samples.size()) {
    samples[index] += value;
  }
}

// Rounds to the nearest frame, so 0.003 s is 132 frames; negative times become 0.
std::size_t ToFrames(double seconds) {
  return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kRate));
}

Samples Silence(double seconds) {
  return Samples(ToFrames(seconds), 0.0f);
}

void Strike(Canvas canvas, double start, float hz, float amplitude,
            std::span<const Partial> partials, double attackSeconds) {
  const std::size_t first = ToFrames(start);
  for (const Partial& p : partials) {
    const double f = double(hz) * p.ratio;
    if (f >= kNyquistGuard) continue;
    const double length = 9.2 * p.decaySeconds;  // to -80 dB
    // On a loop a partial is written for one turn at most. Otherwise it stops at the buffer's end,
    // and the inner min keeps the unsigned subtraction from wrapping when the start lies beyond
    // it.
    const std::size_t frames = std::min<std::size_t>(
        ToFrames(length),
        canvas.loop ? canvas.size() : canvas.size() - std::min(first, canvas.size()));
    const double step = kTwoPi * f / kRate;
    // Multiplying by this once per frame replaces an exp call per sample; after `decaySeconds` the
    // level is down to 1/e.
    const double fall = std::exp(-1.0 / (p.decaySeconds * kRate));
    double level = double(amplitude) * p.amplitude;
    for (std::size_t i = 0; i < frames; ++i) {
      const double t = double(i) / kRate;
      const double attack = t < attackSeconds ? RaisedCosine(t / attackSeconds) : 1.0;
      canvas.Add(first + i, static_cast<float>(level * attack * std::sin(step * double(i))));
      level *= fall;
    }
  }
}

void Glide(Canvas canvas, double start, double seconds, float fromHz, float toHz, float amplitude,
           std::span<const Partial> partials, double attackSeconds, double releaseSeconds) {
  const std::size_t first = ToFrames(start);
  const std::size_t frames = ToFrames(seconds);
  // Equal times cover equal musical intervals: from 200 to 800 Hz the halfway point is 400 Hz.
  // Both frequencies must be above zero.
  const double ratio = std::log(double(toHz) / fromHz);
  for (const Partial& p : partials) {
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
      const double t = double(i) / kRate;
      const double f = fromHz * std::exp(ratio * (t / seconds)) * p.ratio;
      if (f < kNyquistGuard) {
        double envelope =
            RaisedCosine(t / attackSeconds) * RaisedCosine((seconds - t) / releaseSeconds);
        if (p.decaySeconds > 0) envelope *= std::exp(-t / p.decaySeconds);
        canvas.Add(first + i,
                   static_cast<float>(amplitude * p.amplitude * envelope * std::sin(phase)));
      }
      // The phase is summed step by step because the frequency keeps changing; computing it as
      // frequency times time would bend the pitch. It also advances while the partial is muted
      // above the limit.
      phase += kTwoPi * f / kRate;
    }
  }
}

void Pad(Canvas canvas, double start, double seconds, float hz, float amplitude,
         double attackSeconds, double releaseSeconds) {
  // Detuned by a few cents, so the copies beat slowly and the note breathes.
  constexpr std::array<double, 3> kDetune = {1.0, 1.0023, 0.9977};
  // At 440 Hz the detuned copies lie about 1 Hz either side of the first, giving roughly one beat
  // a second against it.
  constexpr std::array<Partial, 3> kTone = {{{1.0f, 1.0f, 0}, {2.0f, 0.18f, 0}, {3.0f, 0.05f, 0}}};
  const std::size_t first = ToFrames(start);
  const std::size_t frames = ToFrames(seconds);
  for (std::size_t copy = 0; copy < kDetune.size(); ++copy) {
    for (const Partial& p : kTone) {
      const double f = hz * kDetune[copy] * p.ratio;
      const double step = kTwoPi * f / kRate;
      const double offset = 1.7 * double(copy);  // copies start out of phase
      for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        const double envelope =
            RaisedCosine(t / attackSeconds) * RaisedCosine((seconds - t) / releaseSeconds);
        canvas.Add(first + i, static_cast<float>(amplitude / 3.0 * p.amplitude * envelope *
                                                 std::sin(step * double(i) + offset)));
      }
    }
  }
}

// Draws one random number per frame, even for frames that fall past the buffer's end. Changing a
// duration therefore alters whatever later draws from the same `rng`.
void Noise(Canvas canvas, double start, float amplitude, float lowHz, float highHz,
           double attackSeconds, double sustainSeconds, double decaySeconds, Rng& rng) {
  Biquad high = Biquad::HighPass(lowHz);
  Biquad low = Biquad::LowPass(highHz);
  const std::size_t first = ToFrames(start);
  const double total = attackSeconds + sustainSeconds + 9.2 * decaySeconds;
  const std::size_t frames = ToFrames(total);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = double(i) / kRate;
    double envelope = RaisedCosine(t / attackSeconds);
    if (t > attackSeconds + sustainSeconds)
      envelope *= std::exp(-(t - attackSeconds - sustainSeconds) / decaySeconds);
    const float grain = low.Process(high.Process(rng.Bipolar()));
    canvas.Add(first + i, static_cast<float>(amplitude * envelope) * grain);
  }
}

// Dividing by `a0` here lets Process skip it. The gain is 1 at 0 Hz.
Biquad Biquad::LowPass(float hz, float q) {
  const double w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  const double a0 = 1 + alpha;
  Biquad b;
  b.b0_ = float((1 - c) / 2 / a0);
  b.b1_ = float((1 - c) / a0);
  b.b2_ = b.b0_;
  b.a1_ = float(-2 * c / a0);
  b.a2_ = float((1 - alpha) / a0);
  return b;
}

// The `b` terms sum to zero, so a constant offset is removed.
Biquad Biquad::HighPass(float hz, float q) {
  const double w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  const double a0 = 1 + alpha;
  Biquad b;
  b.b0_ = float((1 + c) / 2 / a0);
  b.b1_ = float(-(1 + c) / a0);
  b.b2_ = b.b0_;
  b.a1_ = float(-2 * c / a0);
  b.a2_ = float((1 - alpha) / a0);
  return b;
}

// The gain is 1 at `hz` whatever `q` is; a higher `q` narrows the band.
Biquad Biquad::BandPass(float hz, float q) {
  const double w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  const double a0 = 1 + alpha;
  Biquad b;
  b.b0_ = float(alpha / a0);
  b.b1_ = 0;
  b.b2_ = float(-alpha / a0);
  b.a1_ = float(-2 * c / a0);
  b.a2_ = float((1 - alpha) / a0);
  return b;
}

// The older values must be shifted before the newer ones overwrite them. One filter serves one
// stream, fed in order.
float Biquad::Process(float x) {
  const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

// Taken by value, so the caller's filter keeps its own state.
void Filter(Samples& samples, Biquad filter) {
  for (float& s : samples) s = filter.Process(s);
}

void Reverb(Samples& samples, float mix, float roomSize, float damping) {
  struct Comb {
    std::vector<float> line;
    std::size_t at = 0;
    float store = 0;
  };
  struct AllPass {
    std::vector<float> line;
    std::size_t at = 0;
  };
  // Unequal delays, about 25 to 35 ms, keep the combs' repeats from piling up on the same moments.
  constexpr std::array<int, 4> kCombs = {1116, 1277, 1422, 1557};
  constexpr std::array<int, 2> kAllPasses = {556, 341};
  std::array<Comb, 4> combs;
  for (std::size_t i = 0; i < combs.size(); ++i) combs[i].line.assign(std::size_t(kCombs[i]), 0.0f);
  std::array<AllPass, 2> passes;
  for (std::size_t i = 0; i < passes.size(); ++i)
    passes[i].line.assign(std::size_t(kAllPasses[i]), 0.0f);
  // Runs from 0.5 to 0.95 for a `roomSize` of 0 to 1; it must stay below 1 for the tail to die
  // out.
  const float feedback = 0.5f + 0.45f * roomSize;
  for (float& s : samples) {
    const float in = s * 0.06f;
    float wet = 0.0f;
    for (Comb& c : combs) {
      const float out = c.line[c.at];
      // A one-pole low-pass inside the feedback, so highs fade sooner than lows; higher `damping`
      // darkens the tail.
      c.store = out * (1.0f - damping) + c.store * damping;
      c.line[c.at] = in + c.store * feedback;
      c.at = (c.at + 1) % c.line.size();
      wet += out;
    }
    for (AllPass& a : passes) {
      const float delayed = a.line[a.at];
      const float out = delayed - wet;
      a.line[a.at] = wet + delayed * 0.5f;
      a.at = (a.at + 1) % a.line.size();
      wet = out;
    }
    s = s * (1.0f - mix) + wet * mix * 3.0f;
  }
}

// The delay must come to at least one frame. Repeats past the buffer's end are lost, so leave
// silence there for them.
void Echo(Samples& samples, double delaySeconds, float feedback, float mix) {
  const std::size_t delay = ToFrames(delaySeconds);
  std::vector<float> line(delay, 0.0f);
  Biquad soften = Biquad::LowPass(3000.0f);  // each repeat a little darker
  std::size_t at = 0;
  for (float& s : samples) {
    const float delayed = line[at];
    // Stored before `s` changes, so `mix` sets only how loud the repeats are. With feedback 0.5
    // and mix 0.4 they come at about 0.4, 0.2 and 0.1, before softening.
    line[at] = soften.Process(s + delayed * feedback);
    at = (at + 1) % delay;
    s += delayed * mix;
  }
}

void ProcessAsLoop(Samples& loop, const std::function<void(Samples&)>& process) {
  constexpr std::size_t kTurns = 3;
  Samples played;
  played.reserve(loop.size() * kTurns);
  for (std::size_t turn = 0; turn < kTurns; ++turn)
    played.insert(played.end(), loop.begin(), loop.end());
  process(played);
  // Only the last turn is kept, after two turns of build-up. `process` must leave the length
  // unchanged.
  std::copy(played.end() - std::ptrdiff_t(loop.size()), played.end(), loop.begin());
}

bool TrimTail(Samples& samples, float belowPeakDb, double paddingSeconds) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  // `belowPeakDb` is negative: -60 with a peak of 0.5 gives 0.0005. An all-zero buffer gives 0, so
  // nothing is cut and the result is false.
  const float floor = peak * std::pow(10.0f, belowPeakDb / 20.0f);
  std::size_t end = samples.size();
  while (end > 0 && std::fabs(samples[end - 1]) < floor) --end;
  // Needs about 5 ms of quiet at the end, and must be taken before the resizing below.
  const bool fellInTime = end + ToFrames(0.005) < samples.size();
  const std::size_t fade = std::min(end, ToFrames(0.012));
  for (std::size_t i = 0; i < fade; ++i)
    samples[end - fade + i] *= static_cast<float>(RaisedCosine(double(fade - i) / double(fade)));
  // Cutting first makes the padding true zeros; a single resize could leave the old quiet tail in
  // it.
  samples.resize(end);
  samples.resize(end + ToFrames(paddingSeconds), 0.0f);
  return fellInTime;
}

void Scale(Samples& samples, float gain) {
  for (float& s : samples) s *= gain;
}

}  // namespace sounds
