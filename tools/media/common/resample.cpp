/*
 * Resizes and blurs premultiplied pictures by weighted sums, first along x into an intermediate
 * picture and then along y into the result, which costs far less than a full two-dimensional
 * filter. Weights are scaled to sum to one, so flat colour keeps its value. Pixels beyond the
 * source count as transparent, so paint touching the border fades there. Only the second pass
 * clamps its result.
 */
#include "tools/media/common/resample.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace media {
namespace {

constexpr float kLobes = 3.0f;

float Sinc(float x) {
  // At zero the formula is 0/0; its limit is 1.
  if (std::abs(x) < 1e-6f) return 1.0f;
  const float px = std::numbers::pi_v<float> * x;
  return std::sin(px) / px;
}

float Lanczos(float x) {
  // The stretched second Sinc reaches zero at x = 3, so cutting the filter off there leaves no
  // jump.
  return std::abs(x) < kLobes ? Sinc(x) * Sinc(x / kLobes) : 0.0f;
}

// For each output sample along one axis: the first source index and the normalised weights.
struct Taps {
  // May be negative, and the run may end past the picture; Image::Sample answers with transparent
  // there.
  int first = 0;
  std::vector<float> weights;
};

// Shrinking 64 pixels to 16 gives step 4 and support 12. Output 0 is centred on 2, so its taps run
// from -10 to 14, 25 in all; those that fall outside the filter simply weigh zero.
std::vector<Taps> MakeTaps(float start, float length, int outCount) {
  const float step = length / static_cast<float>(outCount);
  const float widen = std::max(step, 1.0f);  // shrinking widens the filter; growing does not
  const float support = kLobes * widen;
  std::vector<Taps> all(static_cast<std::size_t>(outCount));
  for (int i = 0; i < outCount; ++i) {
    const float centre = start + (static_cast<float>(i) + 0.5f) * step;
    const int first = static_cast<int>(std::floor(centre - support));
    const int last = static_cast<int>(std::ceil(centre + support));
    Taps& taps = all[static_cast<std::size_t>(i)];
    taps.first = first;
    float sum = 0;
    for (int s = first; s <= last; ++s) {
      const float w = Lanczos((static_cast<float>(s) + 0.5f - centre) / widen);
      taps.weights.push_back(w);
      sum += w;
    }
    // Sampled weights rarely add up to exactly one, and without this flat areas would ripple in
    // brightness.
    if (sum != 0)
      for (float& w : taps.weights) w /= sum;
  }
  return all;
}

// Lanczos lobes dip below zero; a premultiplied pixel must keep every channel within its alpha.
Pixel Clamped(Pixel p) {
  // Alpha goes first because it is the upper limit for the colours: alpha 1.05 with red 1.02
  // becomes 1 and 1.
  p.a = std::clamp(p.a, 0.0f, 1.0f);
  p.r = std::clamp(p.r, 0.0f, p.a);
  p.g = std::clamp(p.g, 0.0f, p.a);
  p.b = std::clamp(p.b, 0.0f, p.a);
  return p;
}

void Accumulate(Pixel& sum, const Pixel& p, float w) {
  sum.r += p.r * w;
  sum.g += p.g * w;
  sum.b += p.b * w;
  sum.a += p.a * w;
}

}  // namespace

Image Resample(const Image& source, float x, float y, float width, float height, int outWidth,
               int outHeight) {
  const std::vector<Taps> columns = MakeTaps(x, width, outWidth);
  const std::vector<Taps> rows = MakeTaps(y, height, outHeight);
  // Horizontal pass over every source row the vertical pass will need.
  const int rowFirst = rows.front().first;
  const int rowLast = rows.back().first + static_cast<int>(rows.back().weights.size()) - 1;
  Image across(outWidth, rowLast - rowFirst + 1);
  for (int sy = rowFirst; sy <= rowLast; ++sy) {
    for (int ox = 0; ox < outWidth; ++ox) {
      const Taps& taps = columns[static_cast<std::size_t>(ox)];
      Pixel sum;
      for (std::size_t k = 0; k < taps.weights.size(); ++k)
        Accumulate(sum, source.Sample(taps.first + static_cast<int>(k), sy), taps.weights[k]);
      // Left unclamped, as values below zero or above one still have to cancel out in the vertical
      // pass.
      across.at(ox, sy - rowFirst) = sum;
    }
  }
  Image out(outWidth, outHeight);
  for (int oy = 0; oy < outHeight; ++oy) {
    const Taps& taps = rows[static_cast<std::size_t>(oy)];
    for (int ox = 0; ox < outWidth; ++ox) {
      Pixel sum;
      for (std::size_t k = 0; k < taps.weights.size(); ++k)
        Accumulate(sum, across.at(ox, taps.first + static_cast<int>(k) - rowFirst),
                   taps.weights[k]);
      out.at(ox, oy) = Clamped(sum);
    }
  }
  return out;
}

Image GaussianBlur(const Image& source, float sigma, int margin) {
  // Three sigmas hold nearly all of the curve. Sigma 1.5 gives radius 5 and 11 weights.
  const int radius = std::max(1, static_cast<int>(std::ceil(sigma * 3.0f)));
  std::vector<float> kernel(static_cast<std::size_t>(radius * 2 + 1));
  float sum = 0;
  for (std::size_t t = 0; t < kernel.size(); ++t) {
    const int i = static_cast<int>(t) - radius;
    // Sigma must be above zero, or the middle weight becomes 0/0.
    const float w = std::exp(-static_cast<float>(i * i) / (2.0f * sigma * sigma));
    kernel[t] = w;
    sum += w;
  }
  for (float& w : kernel) w /= sum;

  // Paint that spreads further than the margin is cut off, so a margin of at least the radius
  // keeps all of it.
  const int width = source.width() + margin * 2;
  const int height = source.height() + margin * 2;
  Image across(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Pixel total;
      for (std::size_t t = 0; t < kernel.size(); ++t)
        Accumulate(total, source.Sample(x - margin + static_cast<int>(t) - radius, y - margin),
                   kernel[t]);
      across.at(x, y) = total;
    }
  }
  Image out(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Pixel total;
      // The intermediate picture already includes the margin, so only the first pass shifts its
      // coordinates by it.
      for (std::size_t t = 0; t < kernel.size(); ++t)
        Accumulate(total, across.Sample(x, y + static_cast<int>(t) - radius), kernel[t]);
      out.at(x, y) = Clamped(total);
    }
  }
  return out;
}

}  // namespace media
