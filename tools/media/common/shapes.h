#pragma once
// Shapes as signed distances (negative inside, in pixels) and the two ways the tools paint
// them: antialiased coverage (half a pixel either side of the edge) and a soft shadow (the
// coverage of a Gaussian blur, which a distance can give directly for convex shapes).
//
// Points are in picture pixels from the top-left corner; a pixel's centre is (x + 0.5, y + 0.5).

#include <functional>

#include <glm/glm.hpp>

#include "tools/media/common/colour.h"
#include "tools/media/common/image.h"

namespace media {

using Distance = std::function<float(glm::vec2)>;
// The colour at a point: a flat fill, or e.g. a vertical gradient.
using Fill = std::function<Colour(glm::vec2)>;

Distance RoundedBox(glm::vec2 centre, glm::vec2 halfSize, float radius);
Distance Circle(glm::vec2 centre, float radius);
// A stroke of `width` along a straight segment, with round caps.
Distance Capsule(glm::vec2 from, glm::vec2 to, float width);
// A triangle with its corners rounded by `radius` (the outline grows by it).
Distance Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, float radius);
// A stroke of `width` along a circular arc centred on `centre`, from `startDegrees` sweeping
// `sweepDegrees` (y down, so positive sweeps run clockwise on screen), with round caps.
Distance Arc(glm::vec2 centre, float radius, float startDegrees, float sweepDegrees, float width);

Distance Union(Distance a, Distance b);
Distance Subtract(Distance from, Distance cut);
Distance Intersect(Distance a, Distance b);
// The band of `width` centred on the outline (an outlined shape).
Distance Outline(Distance shape, float width);
Distance Offset(Distance shape, glm::vec2 by);

Fill Flat(Colour colour);
// `top` at y = `fromY`, `bottom` at y = `toY`, clamped beyond.
Fill Vertical(Colour top, Colour bottom, float fromY, float toY);

// Paints the shape's antialiased coverage over the picture.
void Paint(Image& image, const Distance& shape, const Fill& fill);
// Paints a soft shadow: the shape blurred by a Gaussian of `sigma` pixels, in `colour`.
void PaintShadow(Image& image, const Distance& shape, Colour colour, float sigma);

// Antialiased coverage (0..1) of a pixel whose centre is `distance` from the edge.
float Coverage(float distance);

}  // namespace media
