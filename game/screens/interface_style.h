#pragma once
// The interface's look in numbers: its colours, its type scale (in canvas units) and its two
// type faces, so that every screen speaks the same visual language.

#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class Text;
}

namespace InterfaceStyle {

constexpr glm::vec4 Rgb(unsigned hex, float alpha = 1.0f) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
          static_cast<float>((hex >> 8) & 0xFF) / 255.0f, static_cast<float>(hex & 0xFF) / 255.0f,
          alpha};
}

// Backgrounds: warm and light for the menus, deep and cool for play, so designs pop.
constexpr glm::vec4 kMenuTop = Rgb(0xFFF1E6);
constexpr glm::vec4 kMenuBottom = Rgb(0xFFD6C2);
constexpr glm::vec4 kPlayTop = Rgb(0x26335E);
constexpr glm::vec4 kPlayBottom = Rgb(0x141B33);

constexpr glm::vec4 kAccent = Rgb(0xFF7A59);    // primary actions
constexpr glm::vec4 kPositive = Rgb(0x3DDC97);  // won results
constexpr glm::vec4 kWarning = Rgb(0xFF4D6D);   // losses
constexpr glm::vec4 kCoins = Rgb(0xFFC53D);
constexpr glm::vec4 kFragments = Rgb(0x5CE1E6);

// Ink on the light cards and menu (about 13:1 on white), a softer ink for secondary lines
// (about 7:1), and ink on the dark play background.
constexpr glm::vec4 kInk = Rgb(0x2B2D42);
constexpr glm::vec4 kInkSoft = Rgb(0x5C5F77);
constexpr glm::vec4 kInkOnDark = Rgb(0xF4F6FF);
constexpr glm::vec4 kInkLight = Rgb(0xFFFFFF);
// On the filled coral of a primary control the dark ink reads (5.3:1); white would not (2.6:1).
constexpr glm::vec4 kInkOnAccent = kInk;
// The accent as text on a white card: coral itself is 2.6:1 there, this deeper coral 4.0:1, past
// the 3:1 large numbers need.
constexpr glm::vec4 kAccentInk = Rgb(0xD9532F);
// Text floating over the block (combo texts, the missed-it flash) is ringed in this dark, so it
// reads over pale and dark designs alike; darker than the play background, so the ring is told
// apart from it where it crosses the block. The ring's width is this share of the text's size.
constexpr glm::vec4 kOutline = Rgb(0x070A14);
constexpr float kOutlineShare = 0.09f;
// Windows dim what lies beneath them by half.
constexpr glm::vec4 kBackdrop = Rgb(0x000000, 0.5f);

// The contrast targets text must meet against what is drawn behind it: body text, and large
// text (titles, headings and numbers of kLargeTextSize and up).
constexpr float kBodyContrast = 4.5f;
constexpr float kLargeContrast = 3.0f;

// The contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white).
float ContrastRatio(glm::vec4 a, glm::vec4 b);

// The ink that reads best on a filled background: dark ink or white, whichever has the higher
// contrast.
glm::vec4 InkOn(glm::vec4 background);

// A quality's colour as the fill of a banner that carries body text: the colour itself where
// dark ink or white reads on it at kBodyContrast, else the nearest deeper shade on which white
// does, so the banner still wears its quality's hue.
glm::vec4 BannerFill(glm::vec4 quality);

// The type scale.
constexpr float kTitleSize = 64;
constexpr float kHeadingSize = 40;
constexpr float kBodySize = 28;
constexpr float kCaptionSize = 24;
constexpr float kNumberSize = 48;
// From this size up text counts as large, and 3:1 is enough for it.
constexpr float kLargeTextSize = kHeadingSize;

// The smallest side of anything the player taps, in canvas units: 48 device pixels or more in
// both window shapes.
constexpr float kHitTarget = 96;

// The smallest window, in device pixels, at which every control is at least 44 pixels across and
// every text at least 12 pixels high, in either window shape.
constexpr glm::ivec2 kSmallestWindow{420, 688};

enum class Face { Body, Display };

// Sets the label's type face: Display (rounded, for titles and numbers) or Body.
void SetFace(engine::Text& label, Face face);

}  // namespace InterfaceStyle
