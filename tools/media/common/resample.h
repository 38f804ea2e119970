#pragma once
// Scaling pictures down without losing their crispness or gaining fringes: a separable
// Lanczos-3 filter widened by the scale factor (so that every source pixel counts when
// shrinking), run on premultiplied pixels, and a Gaussian blur for shadows.

#include "tools/media/common/image.h"

namespace media {

// The region of `source` whose top-left corner is (x, y) and size (width, height), in source
// pixels (fractions allowed), resampled to `outWidth` × `outHeight` pixels. Outside the source
// counts as transparent.
Image Resample(const Image& source, float x, float y, float width, float height, int outWidth,
               int outHeight);

// The picture blurred by a Gaussian of `sigma` pixels, grown by `margin` pixels on every side
// so that the blur is not cut off.
Image GaussianBlur(const Image& source, float sigma, int margin);

}  // namespace media
