#pragma once
// Colours as the media tools paint with them: straight (not premultiplied) RGBA in 0..1, in the
// sRGB encoding the pictures are stored in. Painting mixes in that encoding too, the way a
// designer's tool does, so that a colour picked from the palette lands in the file unchanged.

#include <string_view>

namespace media {

struct Colour {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;
  friend bool operator==(const Colour&, const Colour&) = default;
};

// "#RRGGBB" or "#RRGGBBAA"; throws std::invalid_argument for anything else, since a palette
// typo in a tool should stop the run rather than paint the wrong colour.
Colour Hex(std::string_view text);

// a at t = 0, b at t = 1, every channel (alpha too).
Colour Mix(const Colour& a, const Colour& b, float t);
Colour Lighten(const Colour& c, float towardsWhite);
Colour Darken(const Colour& c, float towardsBlack);
Colour WithAlpha(Colour c, float alpha);

}  // namespace media
