#include "tools/media/interface/interface_art.h"

#include <algorithm>
#include <cmath>

#include "tools/media/common/resample.h"
#include "tools/media/common/shapes.h"
#include "tools/media/interface/interface_icons.h"
#include "tools/media/interface/interface_palette.h"

namespace media {
namespace {

using namespace palette;

const Colour kWhite{1, 1, 1, 1};

// Room round a shape for its soft shadow, on each side.
struct ShadowPad {
  int left, top, right, bottom;
};

ShadowPad PadFor(float sigma, float drop) {
  const int spread = static_cast<int>(std::ceil(sigma * 3.0f));
  const int fall = static_cast<int>(std::ceil(drop));
  return {spread, std::max(0, spread - fall), spread, spread + fall};
}

glm::vec2 Centre(float width, float height) {
  return {width * 0.5f, height * 0.5f};
}

// A rounded card of `width` × `height` with its soft shadow, stretchable in the middle.
SpriteArt Card(std::string name, int width, int height, float radius, const Colour& fill,
               float sigma, float drop, float shadowStrength) {
  // Without a shadow, a pixel of room keeps the antialiased edge whole.
  const ShadowPad pad = sigma > 0 ? PadFor(sigma, drop) : ShadowPad{1, 1, 1, 1};
  Image image(width + pad.left + pad.right, height + pad.top + pad.bottom);
  const glm::vec2 centre(pad.left + width * 0.5f, pad.top + height * 0.5f);
  const Distance card = RoundedBox(centre, Centre(width, height), radius);
  if (sigma > 0)
    PaintShadow(image, Offset(card, {0, drop}), WithAlpha(kShadow, shadowStrength), sigma);
  Paint(image, card, Flat(fill));
  // Borders cover the rounded corners and the shadow beyond them (whose corners sit lower by
  // the drop); between them every row and column of the sprite is the same, so the middle
  // stretches cleanly.
  const int r = static_cast<int>(std::ceil(radius));
  const int fall = static_cast<int>(std::ceil(drop));
  return {std::move(name),
          std::move(image),
          {pad.left + r, pad.bottom + r, pad.right + r, pad.top + r + fall}};
}

constexpr int kButtonHeight = 96;
constexpr int kButtonWidth = 112;
constexpr float kButtonRadius = kButtonHeight / 3.0f;
constexpr float kButtonLip = 5.0f;  // the darker edge under a primary button's face
constexpr float kOutline = 4.0f;

// Past the rounded corners (and a filled button's lip below, and how far its face sank) every
// row and column is alike.
SliceBorder ButtonBorder(float lip = 0, float press = 0) {
  const int r = static_cast<int>(std::ceil(kButtonRadius)) + 2;
  return {r, r + static_cast<int>(std::ceil(lip)), r, r + static_cast<int>(std::ceil(press))};
}

// The button's outline from `top` to `bottom`, a pixel in from the sprite's sides so that its
// antialiased edge is whole.
Distance ButtonBox(float top, float bottom) {
  return RoundedBox({kButtonWidth * 0.5f, (top + bottom) * 0.5f},
                    {kButtonWidth * 0.5f - 1, (bottom - top) * 0.5f}, kButtonRadius);
}

// A filled button: its face over a darker lip; pressing sinks the face by `press` onto it.
SpriteArt FilledButton(std::string name, const Colour& face, const Colour& lip, float press) {
  Image image(kButtonWidth, kButtonHeight);
  const float bottom = kButtonHeight - 1;
  Paint(image, ButtonBox(1 + kButtonLip, bottom), Flat(lip));
  Paint(image, ButtonBox(1 + press, bottom - kButtonLip + press), Flat(face));
  return {std::move(name), std::move(image), ButtonBorder(kButtonLip, press)};
}

SpriteArt OutlinedButton(std::string name, const Colour& fill, const Colour& line) {
  Image image(kButtonWidth, kButtonHeight);
  const Distance box = ButtonBox(1, kButtonHeight - 1);
  Paint(image, box, Flat(fill));
  Paint(image, Intersect(box, Outline(box, kOutline * 2)), Flat(line));
  return {std::move(name), std::move(image), ButtonBorder()};
}

SpriteArt WhiteButtonShape() {
  Image image(kButtonWidth, kButtonHeight);
  Paint(image, ButtonBox(1, kButtonHeight - 1), Flat(kWhite));
  return {"ButtonShape", std::move(image), ButtonBorder()};
}

SpriteArt WhiteButtonOutline() {
  Image image(kButtonWidth, kButtonHeight);
  const Distance box = ButtonBox(1, kButtonHeight - 1);
  Paint(image, Intersect(box, Outline(box, kOutline * 2)), Flat(kWhite));
  return {"ButtonOutline", std::move(image), ButtonBorder()};
}

// A pill stretchable along its length only: the slider's track and fill, a badge.
SpriteArt Pill(std::string name, int width, int height, const Colour& fill) {
  // A pixel in from every side, so that the antialiased edge is whole.
  Image image(width, height);
  const float radius = height * 0.5f - 1;
  Paint(image, RoundedBox(Centre(width, height), Centre(width, height) - glm::vec2(1), radius),
        Flat(fill));
  const int r = static_cast<int>(std::ceil(radius)) + 1;
  return {std::move(name), std::move(image), {r, 0, r, 0}};
}

// A disc with its soft shadow: the slider's handle, the round icon backing.
SpriteArt Disc(std::string name, float diameter, const Colour& fill, const Colour& ring,
               float ringWidth, float sigma, float drop, float shadowStrength) {
  const ShadowPad pad = PadFor(sigma, drop);
  const int side = static_cast<int>(std::ceil(diameter)) + pad.left + pad.right;
  Image image(side, side);
  const glm::vec2 centre(side * 0.5f, pad.top + diameter * 0.5f);
  const Distance disc = Circle(centre, diameter * 0.5f);
  PaintShadow(image, Offset(disc, {0, drop}), WithAlpha(kShadow, shadowStrength), sigma);
  Paint(image, disc, Flat(fill));
  if (ringWidth > 0) Paint(image, Intersect(disc, Outline(disc, ringWidth * 2)), Flat(ring));
  return {std::move(name), std::move(image)};
}

constexpr int kToggleWidth = 104;
constexpr int kToggleHeight = 60;
constexpr float kKnobInset = 6;

SpriteArt Toggle(std::string name, bool on) {
  const int pad = 2;  // room for the knob's shadow at the track's edge
  Image image(kToggleWidth + pad * 2, kToggleHeight + pad * 2);
  const glm::vec2 centre(image.width() * 0.5f, image.height() * 0.5f);
  Paint(image, RoundedBox(centre, Centre(kToggleWidth, kToggleHeight), kToggleHeight * 0.5f),
        Flat(on ? kCoral : kToggleOff));
  const float knobRadius = kToggleHeight * 0.5f - kKnobInset;
  const float travel = kToggleWidth * 0.5f - kToggleHeight * 0.5f;
  const glm::vec2 knob = centre + glm::vec2(on ? travel : -travel, 0);
  PaintShadow(image, Circle(knob + glm::vec2(0, 1.5f), knobRadius), WithAlpha(kShadow, 0.25f),
              2.0f);
  Paint(image, Circle(knob, knobRadius), Flat(kWhite));
  return {std::move(name), std::move(image)};
}

SpriteArt Block(std::string name, const Colour& colour) {
  Image image(4, 4);
  for (Pixel& p : image.pixels()) p = Premultiply(colour);
  return {std::move(name), std::move(image)};
}

// A vertical gradient, narrow because it only ever stretches sideways.
SpriteArt Gradient(std::string name, const Colour& top, const Colour& bottom) {
  constexpr int kHeight = 256;
  Image image(8, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    const Colour c = Mix(top, bottom, static_cast<float>(y) / (kHeight - 1));
    for (int x = 0; x < image.width(); ++x) image.at(x, y) = Premultiply(c);
  }
  return {std::move(name), std::move(image)};
}

constexpr int kEmojiBox = 88;

// The emoji's visible part fitted into the icon square, centred.
Image FittedIcon(const Image& glyph) {
  const PixelBounds bounds = OpaqueBounds(glyph);
  Image icon(kIconSize, kIconSize);
  if (bounds.width == 0) return icon;
  const float scale =
      static_cast<float>(kEmojiBox) / static_cast<float>(std::max(bounds.width, bounds.height));
  const int width = std::max(1, static_cast<int>(std::lround(bounds.width * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(bounds.height * scale)));
  const Image fitted =
      Resample(glyph, static_cast<float>(bounds.x), static_cast<float>(bounds.y),
               static_cast<float>(bounds.width), static_cast<float>(bounds.height), width, height);
  Composite(icon, fitted, (kIconSize - width) / 2, (kIconSize - height) / 2);
  return icon;
}

}  // namespace

const std::vector<EmojiIcon>& EmojiIcons() {
  static const std::vector<EmojiIcon> icons = {
      {"IconTrophy", U'\U0001F3C6'},    // trophy
      {"IconGear", U'\u2699'},          // gear
      {"IconBook", U'\U0001F4D6'},      // open book
      {"IconCoin", U'\U0001FA99'},      // coin
      {"IconGem", U'\U0001F48E'},       // gem stone
      {"IconHome", U'\U0001F3E0'},      // house
      {"IconSoundOn", U'\U0001F50A'},   // speaker, high volume
      {"IconSoundOff", U'\U0001F507'},  // muted speaker
      {"IconMusic", U'\U0001F3B5'},     // musical note
      {"IconStar", U'\u2B50'},          // star
      {"IconTimer", U'\u23F1'},         // stopwatch
      {"IconLock", U'\U0001F512'},      // locked
  };
  return icons;
}

std::optional<std::vector<SpriteArt>> DrawInterfaceArt(const FontFace& emoji, std::string* error) {
  std::vector<SpriteArt> art;
  art.push_back(Card("Panel", 96, 96, 32, kCard, 12, 8, 0.22f));
  art.push_back(Card("Card", 64, 64, 20, kCardTint, 0, 0, 0));

  art.push_back(FilledButton("ButtonPrimary", kCoral, kCoralDeep, 0));
  art.push_back(FilledButton("ButtonPrimaryHover", kCoralLight, kCoralDeep, 0));
  art.push_back(FilledButton("ButtonPrimaryPressed", kCoralPressed, kCoralDeep, 3));
  art.push_back(OutlinedButton("ButtonSecondary", kCard, kCoral));
  art.push_back(OutlinedButton("ButtonSecondaryHover", Hex("#FFF4EF"), kCoralLight));
  art.push_back(OutlinedButton("ButtonSecondaryPressed", Hex("#FFE3D9"), kCoralDeep));
  art.push_back(WhiteButtonShape());
  art.push_back(WhiteButtonOutline());

  art.push_back(Pill("SliderTrack", 48, 20, kTrack));
  art.push_back(Pill("SliderFill", 48, 20, kCoral));
  art.push_back(Disc("SliderHandle", 44, kCard, kCoral, 3, 3, 2, 0.3f));
  art.push_back(Toggle("ToggleOn", true));
  art.push_back(Toggle("ToggleOff", false));
  art.push_back(Pill("Pill", 48, 40, kWhite));

  art.push_back(Disc("IconBacking", 104, kCard, kCard, 0, 6, 4, 0.22f));
  art.push_back(Disc("IconBackingPrimary", 104, kCoral, kCoral, 0, 6, 4, 0.22f));
  // Opaque: the window's colour says how far it dims (half), not the picture and colour twice.
  art.push_back(Block("Backdrop", Hex("#000000")));
  art.push_back(Block("White", kWhite));
  art.push_back(Gradient("BackgroundMenu", kMenuTop, kMenuBottom));
  art.push_back(Gradient("BackgroundGame", kGameTop, kGameBottom));

  art.push_back({"IconPause", PauseIcon()});
  art.push_back({"IconPlay", PlayIcon()});
  art.push_back({"IconRestart", RestartIcon()});
  art.push_back({"IconBack", BackIcon()});
  art.push_back({"IconClose", CloseIcon()});
  art.push_back({"IconChest", ChestIcon()});
  art.push_back({"IconChestOpen", ChestOpenIcon()});
  for (const EmojiIcon& icon : EmojiIcons()) {
    const std::optional<Image> glyph = emoji.Render(icon.codePoint, 0, error);
    if (!glyph) {
      if (error) *error = std::string("the icon ") + icon.name + ": " + *error;
      return std::nullopt;
    }
    art.push_back({icon.name, FittedIcon(*glyph)});
  }
  return art;
}

std::optional<PackedSheet> DrawInterfaceSheet(const FontFace& emoji, std::string* error) {
  const std::optional<std::vector<SpriteArt>> art = DrawInterfaceArt(emoji, error);
  if (!art) return std::nullopt;
  return PackSprites(*art, kInterfaceSheetWidth, kSpriteExtrusion);
}

}  // namespace media
