/*
 * Parses hexadecimal colours and derives new ones from them, with Lighten and Darken both built on
 * Mix.
 */
#include "tools/media/common/colour.h"

#include <stdexcept>
#include <string>

namespace media {
namespace {

// The -1 for other characters lets Hex reject the text instead of computing with a bad digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Colour Hex(std::string_view text) {
  if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9))
    throw std::invalid_argument("not a #RRGGBB or #RRGGBBAA colour: " + std::string(text));
  // Alpha starts at 1, so the six-digit form comes out opaque.
  float channels[4] = {0, 0, 0, 1};
  // Seven characters give three rounds and nine give four. In "#4453A8" the first pair is 4 * 16 +
  // 4 = 68, stored as 68 / 255 = 0.267.
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const int high = HexDigit(text[1 + i * 2]);
    const int low = HexDigit(text[2 + i * 2]);
    if (high < 0 || low < 0)
      throw std::invalid_argument("not a hexadecimal colour: " + std::string(text));
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

Colour Mix(const Colour& a, const Colour& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// The white target carries the colour's own alpha, so mixing leaves transparency unchanged.
Colour Lighten(const Colour& c, float towardsWhite) {
  return Mix(c, {1, 1, 1, c.a}, towardsWhite);
}

Colour Darken(const Colour& c, float towardsBlack) {
  return Mix(c, {0, 0, 0, c.a}, towardsBlack);
}

Colour WithAlpha(Colour c, float alpha) {
  c.a = alpha;
  return c;
}

}  // namespace media
