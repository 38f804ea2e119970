/*
 * Measures peak and RMS on the raw samples, then loudness on a K-weighted copy. The copy is cut
 * into overlapping windows whose mean squares serve both loudness figures: the largest gives the
 * momentary maximum, and a mean gated in two passes gives the integrated value. Averages are taken
 * on power and turned into decibels only afterwards.
 */
#include "tools/media/sounds/loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace sounds {
namespace {

constexpr double kWindowSeconds = 0.4;
constexpr double kStepSeconds = 0.1;

// The floor keeps silence finite, at -200 dB, where the logarithm of zero would be minus infinity.
double ToDb(double power) {
  return 10.0 * std::log10(std::max(power, 1e-20));
}

double ToLufs(double meanSquare) {
  return -0.691 + ToDb(meanSquare);
}

// The two stages of the K weighting: a high shelf for the head, a high pass below 40 Hz.
std::vector<double> KWeighted(const Samples& samples) {
  // A second-order filter with its coefficients already divided by a0. It remembers the last two
  // inputs and outputs, so a signal needs its own fresh Stage and must pass through in order.
  struct Stage {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Process(double x) {
      const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1, x1 = x, y2 = y1, y1 = y;
      return y;
    }
  };
  const double fs = kRate;
  // The coefficients are worked out from kRate rather than tabulated, so they follow the sample
  // rate.
  double k = std::tan(std::numbers::pi * 1681.974450955533 / fs);
  const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  double q = 0.7071752369554196;
  double a0 = 1.0 + k / q + k * k;
  Stage shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
              (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
  k = std::tan(std::numbers::pi * 38.13547087602444 / fs);
  q = 0.5003270373238773;
  a0 = 1.0 + k / q + k * k;
  // The numerator 1, -2, 1 sums to zero, so a constant offset in the samples adds no lasting
  // power.
  Stage highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
  std::vector<double> out(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    out[i] = highPass.Process(shelf.Process(samples[i]));
  return out;
}

}  // namespace

Loudness Measure(const Samples& samples) {
  Loudness result;
  double peak = 0, sum = 0;
  for (float s : samples) {
    peak = std::max(peak, double(std::fabs(s)));
    sum += double(s) * s;
  }
  result.peakDb = static_cast<float>(20.0 * std::log10(std::max(peak, 1e-10)));
  result.rmsDb = static_cast<float>(ToDb(samples.empty() ? 0 : sum / double(samples.size())));

  const std::vector<double> weighted = KWeighted(samples);
  const std::size_t window = ToFrames(kWindowSeconds);
  const std::size_t step = ToFrames(kStepSeconds);
  std::vector<double> blocks;  // mean square of each window
  // The first window is taken even when the sound is shorter, so `blocks` is never empty for
  // max_element. One second gives seven windows, starting at 0 to 0.6 s.
  for (std::size_t start = 0; start == 0 || start + window <= weighted.size(); start += step) {
    double power = 0;
    for (std::size_t i = start; i < std::min(weighted.size(), start + window); ++i)
      power += weighted[i] * weighted[i];
    // Divides by the full window even when fewer samples were summed, so a steady 0.2 s sound
    // reads about 3 dB lower than a long one.
    blocks.push_back(power / double(window));
  }
  result.momentaryMax = static_cast<float>(ToLufs(*std::max_element(blocks.begin(), blocks.end())));

  // Gated: windows under -70 LUFS are left out, then those 10 LU under the mean of the rest.
  auto gatedMean = [&blocks](double gateLufs) {
    double power = 0;
    int count = 0;
    for (double b : blocks)
      if (ToLufs(b) > gateLufs) power += b, ++count;
    // With no window above the gate this returns zero power, which ToLufs floors, instead of
    // dividing by zero.
    return count ? power / count : 0.0;
  };
  // Windows at -20 and -40 LUFS average about -23, so the gate falls at -33, the quieter one drops
  // out and the result is -20.
  const double relativeGate = ToLufs(gatedMean(-70.0)) - 10.0;
  result.integrated = static_cast<float>(ToLufs(gatedMean(relativeGate)));
  return result;
}

}  // namespace sounds
