/*
 * Paints the pictures into one sheet, then builds a tree of scene objects that show them. The
 * sprites are made first because the images further down copy their sheet name and area. The small
 * helpers turn an anchor, an offset and a size into a placed image or label, so the tree reads as
 * a list of positions in reference units. The calls go from parent to child, each child being
 * placed against the parent it was given. The labels that change during play are handed back with
 * the root.
 */
#include "engine/backend/sdl/testing/sample_interface.h"

#include <cmath>

#include "engine/backend/sdl/testing/ui_test_art.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::sdl::testing {
namespace {

// Splits 0xRRGGBB into channels from 0 to 1. For 0xFFC53D red is 255 / 255 = 1, green 197 / 255 =
// 0.77 and blue 61 / 255 = 0.24. Alpha is not part of the number.
glm::vec4 Hex(unsigned rgb, float alpha = 1.0f) {
  return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f,
          float(rgb & 0xff) / 255.0f, alpha};
}

// An element anchored at `anchor` of its parent (fractions), its centre `offset` from there.
RectTransform* Anchor(SceneObject* o, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
  // An object from MakeLabel has been placed once already, so its transform is reused, and one is
  // added only where there is none.
  auto* rt = o->GetComponent<RectTransform>();
  if (!rt) rt = o->AddComponent<RectTransform>();
  // Both anchors are the same point, so the offset and size below are plain distances and do not
  // depend on how large the parent is. The bar, at (0.5, 1) with offset -70 and height 112, covers
  // 14 to 126 units below the top of the canvas.
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(glm::vec2(0.5f));
  rt->SetAnchoredPosition(offset);
  rt->SetSizeDelta(size);
  return rt;
}

// The result is the image and not its object, so that a caller can set a fill on it; children are
// hung on its sceneObject().
Image* AddImage(SceneObject* parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
                glm::vec2 size, const Sprite& sprite, glm::vec4 color) {
  SceneObject* o = SceneObject::Create(std::move(name), parent);
  Anchor(o, anchor, offset, size);
  Image* image = o->AddComponent<Image>();
  image->SetSprite(sprite);
  image->SetColor(color);
  return image;
}

Text* AddLabel(SceneObject* parent, std::string name, std::string_view text, glm::vec2 anchor,
               glm::vec2 offset, glm::vec2 size, float fontSize, std::string_view font,
               glm::vec4 color, TextAnchor alignment = TextAnchor::MiddleCenter) {
  // MakeLabel places by the lower-left corner, so it gets a dummy corner here and Anchor then sets
  // the real position.
  Text* label = MakeLabel(parent, std::move(name), text, {0, 0}, size, fontSize, alignment, font);
  Anchor(&label->sceneObject(), anchor, offset, size);
  label->SetColor(color);
  return label;
}

}  // namespace

// Each call paints a new sheet under the same texture name and builds a new tree.
SampleInterface BuildSampleInterface() {
  // Pictures, all in one sheet as the real interface art is: the in-game background, rounded
  // panels (nine-sliced), a soft shadow, a ring.
  SheetBuilder sheet("SampleSheet", 512, 512);
  const glm::vec4 top = Hex(0x141B33);
  const glm::vec4 bottom = Hex(0x26335E);
  // Row 0 is the bottom and row 63 the top, so dividing by 63 gives both end colours exactly. The
  // painter ignores x, which makes all four columns alike.
  Sprite background = sheet.Add("Background", 4, 64, [&](int, int y) {
    const glm::vec4 c = glm::mix(bottom, top, float(y) / 63.0f);
    return Color32{std::uint8_t(c.r * 255), std::uint8_t(c.g * 255), std::uint8_t(c.b * 255), 255};
  });
  // Sampled away from its sides, so that its neighbours in the sheet never bleed in.
  background.uv.min.x += background.uv.size.x * 0.5f;
  // A width of zero makes the whole screen read the line x = 2 of the 4-pixel strip, with a column
  // of the same colour on either side of it.
  background.uv.size.x = 0.0f;
  // Painter and border get the same look, so the slices stay in step with the corners painted. A
  // card of radius 28 gets a border of 29, which leaves 96 - 58 = 38 pixels to stretch.
  const auto panel = [&](std::string name, int size, const PanelLook& look) {
    return sheet.Add(std::move(name), size, size, RoundedPanelPainter(size, look),
                     RoundedPanelBorder(look));
  };
  const Sprite card = panel("Card", 96, {.radius = 28.0f});
  const Sprite shadow =
      panel("Shadow", 128, {.radius = 28.0f, .color = {0, 0, 0, 160}, .softness = 14.0f});
  const Sprite button = panel("Button", 96, {.radius = 30.0f});
  const Sprite outline = panel("Outline", 96, {.radius = 30.0f, .outline = 3.0f});
  const Sprite pill = panel("Pill", 32, {.radius = 12.0f});
  // The distance d is measured from a circle of radius 54 about the centre. Alpha is full up to d
  // = 7.5 and gone at 8.5, so the ring is about 16 pixels wide and ends at radius 62.5, inside the
  // 64 available.
  const Sprite ring = sheet.Add("Ring", 128, 128, [](int x, int y) {
    const float d = std::abs(glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(64.0f)) - 54.0f);
    return Color32{255, 255, 255, std::uint8_t(std::clamp(8.5f - d, 0.0f, 1.0f) * 255)};
  });
  // Comes after the last Add, because Register is what applies the painted pixels.
  sheet.Register();

  SampleInterface sample;
  sample.root = SceneObject::Create("SampleCanvas");
  sample.root->AddComponent<Canvas>();
  auto* scaler = sample.root->AddComponent<CanvasScaler>();
  // The positions and sizes below are in units of this reference: the bar's 680 leaves 20 at each
  // side of 720.
  scaler->SetReferenceResolution({720.0f, 1280.0f});
  scaler->SetMatchWidthOrHeight(0.5f);
  SceneObject* root = sample.root;

  SceneObject* bg = SceneObject::Create("Background", root);
  bg->AddComponent<RectTransform>()->StretchToParent();
  bg->AddComponent<Image>()->SetSprite(background);

  // The in-game bar along the top.
  Image* bar =
      AddImage(root, "Bar", {0.5f, 1.0f}, {0, -70}, {680, 112}, card, Hex(0xFFFFFF, 0.08f));
  SceneObject* hud = &bar->sceneObject();
  // The centre is 110 from the bar's left edge and the width is 180, so the left-aligned text
  // starts at 20. The score below uses the same offset and width and lines up with it.
  AddLabel(hud, "ScoreCaption", "SCORE", {0.0f, 0.5f}, {110, 22}, {180, 30}, 22, Text::kBodyFont,
           Hex(0xAAB4D6), TextAnchor::MiddleLeft);
  sample.score = AddLabel(hud, "Score", "12,340", {0.0f, 0.5f}, {110, -16}, {180, 50}, 40,
                          Text::kDisplayFont, Hex(0xFFC53D), TextAnchor::MiddleLeft);
  AddLabel(hud, "TimeCaption", "TIME", {0.5f, 0.5f}, {0, 22}, {160, 30}, 22, Text::kBodyFont,
           Hex(0xAAB4D6));
  sample.time = AddLabel(hud, "Time", "01:07", {0.5f, 0.5f}, {0, -16}, {160, 50}, 40,
                         Text::kDisplayFont, Hex(0xFFFFFF));
  Image* track =
      AddImage(hud, "TimerTrack", {0.5f, 0.0f}, {0, 14}, {600, 10}, pill, Hex(0xFFFFFF, 0.15f));
  Image* fill = AddImage(&track->sceneObject(), "TimerFill", {0.5f, 0.5f}, {0, 0}, {600, 10}, pill,
                         Hex(0x3DDC97));
  // No fill method is set, so the bar relies on the default one of Image; the ring further down
  // sets its own.
  fill->SetType(ImageType::Filled);
  fill->SetFillAmount(0.62f);
  Image* pause =
      AddImage(hud, "Pause", {1.0f, 0.5f}, {-60, 4}, {72, 72}, button, Hex(0xFFFFFF, 0.12f));
  AddLabel(&pause->sceneObject(), "PauseGlyph", "II", {0.5f, 0.5f}, {0, 0}, {72, 72}, 30,
           Text::kDisplayFont, Hex(0xFFFFFF));

  // A radial timer beside a design counter.
  Image* ringTrack =
      AddImage(root, "RingTrack", {0.5f, 1.0f}, {-240, -220}, {96, 96}, ring, Hex(0xFFFFFF, 0.15f));
  // The same ring at the same size, laid on its faint track: the coloured part covers 0.7 of the
  // turn and the track shows in the rest.
  Image* ringFill = AddImage(&ringTrack->sceneObject(), "RingFill", {0.5f, 0.5f}, {0, 0}, {96, 96},
                             ring, Hex(0xFF7A59));
  ringFill->SetType(ImageType::Filled);
  ringFill->SetFillMethod(FillMethod::Radial360);
  ringFill->SetFillAmount(0.7f);
  AddLabel(&ringTrack->sceneObject(), "RingText", "7", {0.5f, 0.5f}, {0, 0}, {96, 96}, 40,
           Text::kDisplayFont, Hex(0xFFFFFF));
  // The size tag is relative, so "Combo" is 48 units high and " x3" stays at 40. The text starts
  // 120 left of the middle, clear of the ring, which ends 192 left of it.
  AddLabel(root, "Combo", "<size=120%><color=#5CE1E6>Combo</color></size> x3", {0.5f, 1.0f},
           {60, -220}, {360, 60}, 40, Text::kDisplayFont, Hex(0xFFFFFF), TextAnchor::MiddleLeft);

  // A dialog: a dimmed backdrop, the card and its shadow, text, two buttons.
  SceneObject* dialog = SceneObject::Create("Dialog", root);
  // The dialog has a canvas of its own so that it can be given a sorting order; the root's is left
  // unset.
  dialog->AddComponent<Canvas>()->SetSortingOrder(10);
  dialog->AddComponent<RectTransform>()->StretchToParent();
  dialog->AddComponent<Image>()->SetColor({0, 0, 0, 0.5f});
  // The shadow is 40 units larger than the card each way and 12 lower, so it reaches 20 past the
  // sides, 8 past the top and 32 past the bottom.
  AddImage(dialog, "Shadow", {0.5f, 0.5f}, {0, -12}, {600, 560}, shadow, Hex(0xFFFFFF, 0.6f));
  Image* cardImage =
      AddImage(dialog, "Card", {0.5f, 0.5f}, {0, 0}, {560, 520}, card, Hex(0xFFF1E6));
  SceneObject* cardObject = &cardImage->sceneObject();
  AddLabel(cardObject, "Title", "Level complete!", {0.5f, 1.0f}, {0, -70}, {500, 80}, 64,
           Text::kDisplayFont, Hex(0x1F2440));
  // One label with bold, italic, colour and size tags and a line break, in a box too narrow for a
  // sentence, so that runs of several styles have to share wrapped lines.
  AddLabel(cardObject, "Body",
           "You cleared <b>48 pairs</b> in <color=#FF7A59>1:07</color>, a new best. "
           "Tap <i>Play again</i> to beat it, or go back to the menu.\n"
           "Reward: <size=130%><color=#E0A000>+250</color></size> coins",
           {0.5f, 0.5f}, {0, 20}, {480, 220}, 28, Text::kBodyFont, Hex(0x3A3F5C));
  // The buttons are 230 wide with centres 125 either side of the middle, which leaves a gap of 20
  // between them and 40 to the card's edges.
  Image* primary =
      AddImage(cardObject, "PlayAgain", {0.5f, 0.0f}, {-125, 70}, {230, 84}, button, Hex(0xFF7A59));
  AddLabel(&primary->sceneObject(), "Label", "<b>Play again</b>", {0.5f, 0.5f}, {0, 0}, {230, 84},
           28, Text::kBodyFont, Hex(0xFFFFFF));
  Image* quiet =
      AddImage(cardObject, "Menu", {0.5f, 0.0f}, {125, 70}, {230, 84}, outline, Hex(0xFF7A59));
  AddLabel(&quiet->sceneObject(), "Label", "Menu", {0.5f, 0.5f}, {0, 0}, {230, 84}, 28,
           Text::kBodyFont, Hex(0xD9573A));
  AddLabel(root, "Caption", "Lumarith 0.1 · tabular 0123456789 · kerning AVATAR Type", {0.5f, 0.0f},
           {0, 40}, {700, 40}, 22, Text::kBodyFont, Hex(0xAAB4D6));
  return sample;
}

}  // namespace engine::sdl::testing
