/*
 * Builds shapes as closures that return a signed distance for a point, combines them by wrapping
 * one closure in another, and paints them pixel by pixel. The combinators need only the sign
 * convention, negative inside, so they nest freely. Both painters evaluate the shape at pixel
 * centres, turn the distance into a strength, scale the colour's straight alpha by it and
 * composite over what is there, so later calls land on top.
 */
#include "tools/media/common/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace media {
namespace {

// h is the position of the nearest point along the segment, held to 0..1 so that points past an
// end measure to that end. The two ends must differ, or the division is zero by zero.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 pa = p - a;
  const glm::vec2 ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h);
}

// The sign tells on which side of `a` the vector `b` lies.
float Cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}

}  // namespace

Distance RoundedBox(glm::vec2 centre, glm::vec2 halfSize, float radius) {
  return [=](glm::vec2 p) {
    // The box is shrunk by the radius and then grown back by subtracting it. For centre (16, 16),
    // half size (8, 8) and radius 3, the point (24, 16) gives q = (3, -5) and distance 3 + 0 - 3 =
    // 0, on the edge. The centre gives q = (-5, -5) and 0 - 5 - 3 = -8; there the min term
    // supplies the depth.
    const glm::vec2 q = glm::abs(p - centre) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

Distance Circle(glm::vec2 centre, float radius) {
  return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}

Distance Capsule(glm::vec2 from, glm::vec2 to, float width) {
  return [=](glm::vec2 p) { return SegmentDistance(p, from, to) - width * 0.5f; };
}

Distance Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, float radius) {
  return [=](glm::vec2 p) {
    const float edge =
        std::min({SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, a)});
    // Inside when p is on the same side of all three edges, whichever way they wind.
    const float s1 = Cross(b - a, p - a), s2 = Cross(c - b, p - b), s3 = Cross(a - c, p - c);
    // Zero counts for either side, so points on an edge are inside.
    const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    return (inside ? -edge : edge) - radius;
  };
}

Distance Arc(glm::vec2 centre, float radius, float startDegrees, float sweepDegrees, float width) {
  const float toRadians = std::numbers::pi_v<float> / 180.0f;
  const float start = startDegrees * toRadians;
  const float sweep = sweepDegrees * toRadians;
  // The caps do not depend on the point, so they are worked out once and captured.
  const glm::vec2 capA = centre + radius * glm::vec2(std::cos(start), std::sin(start));
  const glm::vec2 capB =
      centre + radius * glm::vec2(std::cos(start + sweep), std::sin(start + sweep));
  return [=](glm::vec2 p) {
    const glm::vec2 d = p - centre;
    // How far round from the start the point lies, in the sweep's own direction.
    float angle = std::atan2(d.y, d.x) - start;
    if (sweep < 0) angle = -angle;
    // fmod keeps the sign of its input, so a negative angle needs a full turn added. With start
    // 350 and sweep 20 degrees, a point at 5 degrees gives -345, then 15, which is within the
    // sweep.
    angle = std::fmod(angle, 2.0f * std::numbers::pi_v<float>);
    if (angle < 0) angle += 2.0f * std::numbers::pi_v<float>;
    const float along = std::abs(glm::length(d) - radius);
    // Beyond the sweep the nearer end point takes over, which makes the round caps.
    const float distance =
        angle <= std::abs(sweep) ? along : std::min(glm::length(p - capA), glm::length(p - capB));
    return distance - width * 0.5f;
  };
}

Distance Union(Distance a, Distance b) {
  return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::min(a(p), b(p)); };
}

// Negating a distance swaps inside and outside, so this keeps points inside `from` and outside
// `cut`.
Distance Subtract(Distance from, Distance cut) {
  return [from = std::move(from), cut = std::move(cut)](glm::vec2 p) {
    return std::max(from(p), -cut(p));
  };
}

// The sign is right, but the size can fall short of the true distance: 3 and 4 pixels outside two
// edges at right angles gives 4, while their corner is 5 away.
Distance Intersect(Distance a, Distance b) {
  return [a = std::move(a), b = std::move(b)](glm::vec2 p) { return std::max(a(p), b(p)); };
}

// A circle of radius 10 outlined with width 2 gives |-10| - 1 = 9 at its centre, which is
// therefore outside.
Distance Outline(Distance shape, float width) {
  return
      [shape = std::move(shape), width](glm::vec2 p) { return std::abs(shape(p)) - width * 0.5f; };
}

Distance Offset(Distance shape, glm::vec2 by) {
  // Moving the shape by `by` is the same as asking the unmoved shape about the point shifted back.
  return [shape = std::move(shape), by](glm::vec2 p) { return shape(p - by); };
}

Fill Flat(Colour colour) {
  return [colour](glm::vec2) { return colour; };
}

Fill Vertical(Colour top, Colour bottom, float fromY, float toY) {
  return [=](glm::vec2 p) {
    // An empty or reversed range gives `top` everywhere and avoids a division by zero.
    const float t = toY > fromY ? std::clamp((p.y - fromY) / (toY - fromY), 0.0f, 1.0f) : 0.0f;
    return Mix(top, bottom, t);
  };
}

float Coverage(float distance) {
  // A ramp one pixel wide: a centre 0.25 outside the edge gives 0.25, and from half a pixel
  // outwards it gives 0.
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

void Paint(Image& image, const Distance& shape, const Fill& fill) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const glm::vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float coverage = Coverage(shape(centre));
      if (coverage <= 0) continue;
      Colour colour = fill(centre);
      // Coverage scales the straight alpha before premultiplying, so the colour channels shrink
      // with it and the edge keeps its hue.
      colour.a *= coverage;
      image.at(x, y) = Over(Premultiply(colour), image.at(x, y));
    }
  }
}

void PaintShadow(Image& image, const Distance& shape, Colour colour, float sigma) {
  // `sigma` must be above zero. This scale makes the erfc below the normal distribution's tail:
  // 0.5 on the edge and about 0.16 one sigma outside.
  const float scale = 1.0f / (sigma * std::numbers::sqrt2_v<float>);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const glm::vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // A Gaussian-blurred edge: the fraction of the kernel that falls inside the shape.
      const float strength = 0.5f * std::erfc(shape(centre) * scale);
      // Skips the far tail, which begins roughly 3.7 sigmas outside the edge.
      if (strength <= 1e-4f) continue;
      Colour shaded = colour;
      shaded.a *= strength;
      image.at(x, y) = Over(Premultiply(shaded), image.at(x, y));
    }
  }
}

}  // namespace media
