/*
 * Builds interface pieces as scene objects with their components already wired together, and hands
 * back the parts a screen goes on to use. A builder creates an object under its parent, gives it a
 * rectangle through Place, adds components and then sets their fields. That order relies on an
 * inactive root: OpenRoot switches it off, the builders fill it, and Activate switches it on, so
 * creation steps find finished fields. Buttons, switches and sliders are composed from Label and
 * Picture, whose objects ignore taps so that the control holding them gets the tap. No state is
 * kept between calls.
 */
#include "game/screens/layout_kit.h"

#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scale_canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/slider_look.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_look.h"
#include "game/screens/action_button.h"
#include "game/screens/button_look.h"
#include "game/screens/interface_art.h"
#include "game/screens/windows/window_motion.h"

namespace LayoutKit {
namespace {

// A portrait phone's width across, for the window shapes the scaler's table leaves alone.
constexpr glm::vec2 kDefaultReference{800, 480};
// Side of the icon as a share of the button's width: a 100 unit button shows a 56 unit icon.
constexpr float kIconFraction = 0.56f;
// The track's thickness across the slider, so for an upright slider it is the width.
constexpr float kSliderTrackHeight = 20;
// Size of the switch's picture alone; the area that takes taps is 24 units wider.
constexpr float kSwitchWidth = 108;
constexpr float kSwitchHeight = 64;
// Where the card the player sees lies inside the panel's picture (left, bottom, right, top):
// the rest is its shadow.
constexpr glm::vec4 kCardShadow{34, 42, 34, 34};
// White at 0.3 alpha, tinting the plain sprite that stands in for the track picture on upright
// sliders.
constexpr glm::vec4 kUprightTrack{1.0f, 1.0f, 1.0f, 0.3f};

const char* ButtonSprite(ButtonKind kind) {
  switch (kind) {
    case ButtonKind::Primary:
      return "ButtonPrimary";
    case ButtonKind::Secondary:
      return "ButtonSecondary";
    // Outline leaves the switch for the shared return below, which also gives a kind added without
    // a case of its own a valid sprite name.
    case ButtonKind::Outline:
      break;
  }
  return "ButtonOutline";
}

// There is no hover picture of its own for Outline: it borrows the secondary one, as it does when
// pressed.
const char* HoverSprite(ButtonKind kind) {
  return kind == ButtonKind::Primary ? "ButtonPrimaryHover" : "ButtonSecondaryHover";
}

const char* PressedSprite(ButtonKind kind) {
  switch (kind) {
    case ButtonKind::Primary:
      return "ButtonPrimaryPressed";
    case ButtonKind::Secondary:
      return "ButtonSecondaryPressed";
    case ButtonKind::Outline:
      break;
  }
  return "ButtonSecondaryPressed";
}

}  // namespace

// Works on new and existing objects alike: a RectTransform already there is reused, so calling it
// again moves the object. The size is relative to the span between the anchors. With both anchors
// at one point it is the plain size; on a stretching box it is the difference from the parent, so
// an inset of 8 arrives here as -16.
engine::RectTransform* Place(engine::SceneObject* object, const Box& box) {
  auto* rect = object->GetComponent<engine::RectTransform>();
  if (!rect) rect = object->AddComponent<engine::RectTransform>();
  rect->SetAnchors(box.anchorMin, box.anchorMax);
  rect->SetPivot(box.pivot);
  rect->SetAnchoredPosition(box.position);
  rect->SetSizeDelta(box.size);
  return rect;
}

engine::SceneObject* OpenRoot(std::string name, int sortingOrder) {
  engine::SceneObject* root = engine::SceneObject::Create(std::move(name));
  // Must come before the first AddComponent: on an active object the creation steps would run
  // before the builders have set the fields.
  root->SetActive(false);
  root->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->SetReferenceResolution(kDefaultReference);
  scaler->SetMatchWidthOrHeight(0);
  root->AddComponent<engine::ScaleCanvas>();
  return root;
}

engine::SceneObject* OpenWindowRoot(std::string name) {
  engine::SceneObject* root = OpenRoot(std::move(name));
  // A plain rectangle of the dimming colour rather than the sheet's black block: the same pixels,
  // but a full-window layer that samples no texture, the cheapest a window's opening can be.
  auto* backdrop = root->AddComponent<engine::Image>();
  // Raycasts are left on here, unlike in PictureOf, because this layer has to catch the taps meant
  // for what lies beneath the window.
  backdrop->SetColor(InterfaceStyle::kBackdrop);
  return root;
}

// Call it once the whole tree is built. Pieces added to the root afterwards get their creation
// steps before their fields are set.
void Activate(engine::SceneObject* root) {
  root->SetActive(true);
}

Box CardBox(glm::vec2 size) {
  // The panel's picture carries its soft shadow round the card: the object is larger than the
  // card the player sees by the shadow, and a little lower, as the shadow falls.
  const glm::vec2 shadow(kCardShadow.x + kCardShadow.z, kCardShadow.y + kCardShadow.w);
  // Half the difference between the top and bottom shadows: (34 - 42) / 2 = -4, so the object sits
  // 4 units below the centre and the visible card lands exactly on it.
  const glm::vec2 offset(0.0f, (kCardShadow.w - kCardShadow.y) * 0.5f);
  // A 600 by 400 card gives an object of 668 by 476. It spans -242 to 234 in height, and taking
  // off 42 below and 34 above leaves -200 to 200.
  return At(glm::vec2(0.5f), offset, size + shadow);
}

// Makes two nested objects: the outer one carries the picture and the motion, the inner one is
// returned. As a child, the content moves along with the card, and the outer object is reached as
// its parent.
engine::SceneObject* Card(engine::SceneObject* parent, std::string name, glm::vec2 size) {
  // The same sums as in CardBox. The two must agree, or the content no longer lines up with the
  // visible card.
  const glm::vec2 shadow(kCardShadow.x + kCardShadow.z, kCardShadow.y + kCardShadow.w);
  const glm::vec2 offset(0.0f, (kCardShadow.w - kCardShadow.y) * 0.5f);
  // The name is copied, not moved, because the content's name is made from it below.
  engine::SceneObject* card = engine::SceneObject::Create(name, parent);
  Place(card, CardBox(size));
  card->AddComponent<engine::Image>()->SetSprite(InterfaceArt::Get("Panel"));
  card->AddComponent<WindowMotion>();
  engine::SceneObject* content = engine::SceneObject::Create(name + "Content", card);
  // Undoes the shadow and adds the padding. For a 600 by 400 card the size is -(68 + 64), -(76 +
  // 64), so the 668 by 476 object holds a 536 by 336 content box, and the shift of +4 brings it
  // back to the visible centre. Being relative to the card's object, it stays right when that
  // object is placed at another CardBox.
  Place(content, {glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), -offset,
                  -shadow - glm::vec2(2 * kCardPadding)});
  return content;
}

engine::SceneObject* Group(engine::SceneObject* parent, std::string name, const Box& box) {
  engine::SceneObject* group = engine::SceneObject::Create(std::move(name), parent);
  Place(group, box);
  return group;
}

// The presets name only size, colour and face; alignment and tabular keep the defaults of
// LabelStyle, centred and off.
LabelStyle Title() {
  return {InterfaceStyle::kTitleSize, InterfaceStyle::kInk, InterfaceStyle::Face::Display};
}
LabelStyle Heading() {
  return {InterfaceStyle::kHeadingSize, InterfaceStyle::kInk, InterfaceStyle::Face::Display};
}
LabelStyle Body() {
  return {InterfaceStyle::kBodySize, InterfaceStyle::kInk, InterfaceStyle::Face::Body};
}
LabelStyle Caption() {
  return {InterfaceStyle::kCaptionSize, InterfaceStyle::kInkSoft, InterfaceStyle::Face::Body};
}
LabelStyle Number() {
  return Counting(
      {InterfaceStyle::kNumberSize, InterfaceStyle::kInk, InterfaceStyle::Face::Display});
}
// Like the two modifiers below, it changes its own copy and returns it, so calls can be nested, as
// in Aligned(Counting(Title()), 4), without touching the style passed in.
LabelStyle Counting(LabelStyle style) {
  style.tabular = true;
  return style;
}
LabelStyle WithColour(LabelStyle style, glm::vec4 colour) {
  style.colour = colour;
  return style;
}
// The anchor travels as a plain int and is cast in Label without a check, so it must be a value of
// engine::TextAnchor.
LabelStyle Aligned(LabelStyle style, int textAnchor) {
  style.alignment = textAnchor;
  return style;
}

engine::Text* Label(engine::SceneObject* parent, std::string name, std::string_view text,
                    const LabelStyle& style, const Box& box) {
  engine::SceneObject* object = engine::SceneObject::Create(std::move(name), parent);
  Place(object, box);
  auto* label = object->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(style.size);
  label->SetColor(style.colour);
  label->SetAlignment(static_cast<engine::TextAnchor>(style.alignment));
  // Text often lies over a control; as a target it would take the tap in the control's place.
  label->SetRaycastTarget(false);
  label->SetTabularFigures(style.tabular);
  InterfaceStyle::SetFace(*label, style.face);
  return label;
}

engine::Image* Picture(engine::SceneObject* parent, std::string name, std::string_view sprite,
                       const Box& box, glm::vec4 colour) {
  // White, the default colour, leaves the sprite as drawn; another colour tints it.
  engine::Image* image = PictureOf(parent, std::move(name), InterfaceArt::Get(sprite), box);
  image->SetColor(colour);
  return image;
}

// Takes a sprite already in hand instead of looking one up by name, and leaves the image's colour
// untouched. Picture goes through here too, so both kinds are closed to taps.
engine::Image* PictureOf(engine::SceneObject* parent, std::string name,
                         const engine::Sprite& sprite, const Box& box) {
  engine::SceneObject* object = engine::SceneObject::Create(std::move(name), parent);
  Place(object, box);
  auto* image = object->AddComponent<engine::Image>();
  image->SetSprite(sprite);
  image->SetRaycastTarget(false);
  return image;
}

// The image, button and look share one object, and the look is given the sprites for the normal,
// pressed and hover states. The label in the result stays null when the caption is empty, so
// callers must check it before use.
ButtonParts Button(engine::SceneObject* parent, std::string name, std::string_view caption,
                   ButtonKind kind, const Box& box) {
  ButtonParts parts;
  parts.object = engine::SceneObject::Create(std::move(name), parent);
  Place(parts.object, box);
  parts.image = parts.object->AddComponent<engine::Image>();
  parts.image->SetSprite(InterfaceArt::Get(ButtonSprite(kind)));
  parts.button = parts.object->AddComponent<engine::Button>();
  auto* look = parts.object->AddComponent<ButtonLook>();
  look->image = parts.image;
  // Read back from the image, so it has to follow SetSprite above.
  look->normalSprite = parts.image->sprite();
  look->pressedSprite = InterfaceArt::Get(PressedSprite(kind));
  look->hoverSprite = InterfaceArt::Get(HoverSprite(kind));
  const glm::vec4 ink =
      kind == ButtonKind::Primary ? InterfaceStyle::kInkOnAccent : InterfaceStyle::kInk;
  // A button without a caption is laid out by its caller (a list row: picture, name, line).
  if (caption.empty()) return parts;
  LabelStyle style{InterfaceStyle::kBodySize, ink, InterfaceStyle::Face::Display};
  // The inset of 8 leaves the label 16 units smaller each way: 284 by 72 in a 300 by 88 button.
  parts.label =
      Label(parts.object, "Label", caption, style, Stretch(glm::vec2(0.0f), glm::vec2(1.0f), 8));
  return parts;
}

// The returned image is the icon and the label stays null. The box must be a point box, since its
// width sets the icon's side and a stretching box has a zero or negative one.
ButtonParts IconButton(engine::SceneObject* parent, std::string name, std::string_view icon,
                       bool primary, const Box& box) {
  ButtonParts parts;
  parts.object = engine::SceneObject::Create(std::move(name), parent);
  Place(parts.object, box);
  auto* backing = parts.object->AddComponent<engine::Image>();
  backing->SetSprite(InterfaceArt::Get(primary ? "IconBackingPrimary" : "IconBacking"));
  parts.button = parts.object->AddComponent<engine::Button>();
  auto* look = parts.object->AddComponent<ButtonLook>();
  // The look works on the backing and gets no pressed or hover sprites here; hovering is shown by
  // the veil instead.
  look->image = backing;
  // The picture that changes (a pause that becomes a play) is the icon, not the backing.
  const float side = box.size.x * kIconFraction;
  // Names are matched exactly. An icon drawn in white must be listed here, or it disappears
  // against the white backing; icons not listed keep their own colours, and on the primary backing
  // the listed ones stay white.
  const bool drawnWhite = icon == "IconPause" || icon == "IconPlay" || icon == "IconRestart" ||
                          icon == "IconClose" || icon == "IconBack";
  parts.image =
      Picture(parts.object, "Icon", icon, At(glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(side)),
              drawnWhite && !primary ? InterfaceStyle::kInk : glm::vec4(1.0f));
  // Over disc and icon alike: a white disc, clear until a mouse hovers over the button.
  engine::Image* veil = Picture(parts.object, "HoverVeil", "IconBacking", Stretch(),
                                glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
  veil->SetRaycastTarget(false);
  look->hoverVeil = veil;
  return parts;
}

// The parts must come from Button or IconButton, as the object is used unchecked. To change the
// action later, set it on the returned component.
ActionButton* Bind(const ButtonParts& parts, std::function<void()> action) {
  auto* button = parts.object->AddComponent<ActionButton>();
  button->action = std::move(action);
  return button;
}

// The row holds the caption and, beside it, the object with the toggle. The returned toggle sits
// on that inner object, so hiding the whole switch means hiding its parent, the row.
engine::Toggle* Switch(engine::SceneObject* parent, std::string name, std::string_view caption,
                       const Box& box) {
  engine::SceneObject* row = Group(parent, name + "Row", box);
  engine::Text* label = Label(row, name + "Label", caption,
                              Aligned(Body(), static_cast<int>(engine::TextAnchor::MiddleLeft)),
                              Stretch(glm::vec2(0.0f), glm::vec2(1.0f)));
  // The switch takes taps on a clear area a finger can hit; its picture is smaller.
  engine::SceneObject* object = engine::SceneObject::Create(std::move(name), row);
  // The area is 108 + 24 = 132 units wide and pinned by its right edge. The picture inside is
  // pinned the same way, so the spare 24 units all lie to its left.
  Place(object,
        At(glm::vec2(1.0f, 0.5f), glm::vec2(0.0f),
           glm::vec2(kSwitchWidth + 24, InterfaceStyle::kHitTarget), glm::vec2(1.0f, 0.5f)));
  object->AddComponent<engine::Image>()->SetColor(glm::vec4(0.0f));
  engine::Image* image = Picture(object, "Switch", "ToggleOff",
                                 At(glm::vec2(1.0f, 0.5f), glm::vec2(0.0f),
                                    glm::vec2(kSwitchWidth, kSwitchHeight), glm::vec2(1.0f, 0.5f)));
  auto* toggle = object->AddComponent<engine::Toggle>();
  auto* look = object->AddComponent<engine::ToggleLook>();
  look->toggle = toggle;
  look->image = image;
  look->onSprite = InterfaceArt::Get("ToggleOn");
  look->offSprite = InterfaceArt::Get("ToggleOff");
  look->label = label;
  // Both states use one ink: the caption sits on the card, not on the switch, and need not change.
  look->onLabelColour = InterfaceStyle::kInk;
  look->offLabelColour = InterfaceStyle::kInk;
  return toggle;
}

// The whole chip is the toggle, so a tap anywhere on it counts. It joins no group here; a caller
// wanting one choice out of several has to group the toggles.
engine::Toggle* Choice(engine::SceneObject* parent, std::string name, std::string_view caption,
                       const Box& box) {
  engine::SceneObject* object = engine::SceneObject::Create(std::move(name), parent);
  Place(object, box);
  // Gets no sprite at this point; the two it can show are handed to the look below.
  auto* image = object->AddComponent<engine::Image>();
  auto* toggle = object->AddComponent<engine::Toggle>();
  engine::Text* label =
      Label(object, "Label", caption,
            {InterfaceStyle::kBodySize, InterfaceStyle::kInk, InterfaceStyle::Face::Display},
            Stretch(glm::vec2(0.0f), glm::vec2(1.0f), 8));
  auto* look = object->AddComponent<engine::ToggleLook>();
  look->toggle = toggle;
  look->image = image;
  look->onSprite = InterfaceArt::Get("ButtonPrimary");
  look->offSprite = InterfaceArt::Get("ButtonSecondary");
  look->label = label;
  // The caption changes colour with the picture behind it, to stay readable on the accent colour.
  look->onLabelColour = InterfaceStyle::kInkOnAccent;
  look->offLabelColour = InterfaceStyle::kInk;
  return toggle;
}

engine::Slider* Slider(engine::SceneObject* parent, std::string name, const Box& box, bool vertical,
                       float handleSize) {
  engine::SceneObject* object = engine::SceneObject::Create(std::move(name), parent);
  Place(object, box);
  // The slider's own picture is a clear strip as thick as a finger: an easy target.
  object->AddComponent<engine::Image>()->SetColor(glm::vec4(0.0f));
  auto* slider = object->AddComponent<engine::Slider>();
  slider->SetDirection(vertical ? engine::SliderDirection::BottomToTop
                                : engine::SliderDirection::LeftToRight);
  // Along the slider from its start; across it, centred at the track's thickness.
  const glm::vec2 along = vertical ? glm::vec2(0.0f, 1.0f) : glm::vec2(1.0f, 0.0f);
  const glm::vec2 middle = vertical ? glm::vec2(0.5f, 0.0f) : glm::vec2(0.0f, 0.5f);
  // Zero along the slider means the full span between the anchors. Upright, these run from (0.5,
  // 0) to (0.5, 1) and the bar is 20 wide; otherwise from (0, 0.5) to (1, 0.5) and it is 20 high.
  const glm::vec2 thickness =
      vertical ? glm::vec2(kSliderTrackHeight, 0.0f) : glm::vec2(0.0f, kSliderTrackHeight);
  // The track's pictures are rounded across their width only: upright, a plain bar.
  Picture(object, "Track", vertical ? "White" : "SliderTrack",
          {middle, middle + along, glm::vec2(0.5f), glm::vec2(0.0f), thickness},
          vertical ? kUprightTrack : glm::vec4(1.0f));
  // The pivot is the start of the track, not its middle, so a change of size moves only the far
  // end.
  engine::Image* fill = Picture(object, "Fill", vertical ? "White" : "SliderFill",
                                {middle, middle + along, middle, glm::vec2(0.0f), thickness},
                                vertical ? InterfaceStyle::kAccent : glm::vec4(1.0f));
  // Built at the far end, matching the full-length fill. At the default side of 56 it reaches 18
  // units beyond the 20 unit track on either side.
  engine::Image* handle = Picture(object, "Handle", "SliderHandle",
                                  At(middle + along, glm::vec2(0.0f), glm::vec2(handleSize)));
  auto* look = object->AddComponent<engine::SliderLook>();
  look->slider = slider;
  // The look is given rectangles, not images, for the parts it works on.
  look->fill = fill->sceneObject().GetComponent<engine::RectTransform>();
  look->handle = handle->sceneObject().GetComponent<engine::RectTransform>();
  return slider;
}

}  // namespace LayoutKit
