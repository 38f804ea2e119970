#pragma once
// The pieces every screen is built from, in the interface's look: screen roots that scale with
// the window, dimmed window backdrops, cards, labels, buttons of three kinds, round icon
// buttons, switches, choice chips and sliders. Sizes are in canvas units of a root scaled by
// ScaleCanvas (800 units across a portrait phone).
//
// A screen is built inside an inactive root, so that the components' creation steps run only
// once the scene has set their fields: Open a root, build into it, then Activate it.

#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/ui/sprite.h"
#include "game/screens/interface_style.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Slider;
class Text;
class Toggle;
}  // namespace engine
class ActionButton;

namespace LayoutKit {

struct Box {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};
};

// A point box: pinned at `anchor`, placed by `pivot` at `position` from it.
inline Box At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
              glm::vec2 pivot = glm::vec2(0.5f)) {
  return {anchor, anchor, pivot, position, size};
}
// A box hanging from its parent's top edge, `y` below it (negative), centred across.
inline Box Top(float y, glm::vec2 size) {
  return {glm::vec2(0.5f, 1.0f), glm::vec2(0.5f, 1.0f), glm::vec2(0.5f, 1.0f), glm::vec2(0.0f, y),
          size};
}
// A box standing on its parent's bottom edge, `side` 0 at the left, 0.5 centred, 1 at the right.
inline Box Bottom(glm::vec2 size, float side = 0.5f) {
  return {glm::vec2(side, 0.0f), glm::vec2(side, 0.0f), glm::vec2(side, 0.0f), glm::vec2(0.0f),
          size};
}
// A box that stretches with its parent between the anchors, inset by `inset` on every side.
inline Box Stretch(glm::vec2 anchorMin = glm::vec2(0.0f), glm::vec2 anchorMax = glm::vec2(1.0f),
                   float inset = 0) {
  return {anchorMin, anchorMax, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(-2 * inset)};
}

engine::RectTransform* Place(engine::SceneObject* object, const Box& box);

// A root canvas that scales with the window (ScaleCanvas), created inactive.
engine::SceneObject* OpenRoot(std::string name, int sortingOrder = 0);
// A window's root: a root canvas over a dimmed backdrop that keeps taps from what lies beneath.
engine::SceneObject* OpenWindowRoot(std::string name);
// Brings a built root to life: the creation steps of everything in it run now.
void Activate(engine::SceneObject* root);

// Kept clear inside a card's edge, in canvas units.
inline constexpr float kCardPadding = 32;
// A centred white card of `size` (as the player sees it) that enters with the window's motion.
// Returns its content box, inset by kCardPadding: what goes on the card is placed in it.
engine::SceneObject* Card(engine::SceneObject* parent, std::string name, glm::vec2 size);
// Where a card of `size` (as the player sees it) puts its object, shadow included: to give a
// built card another size, place its object (the content's parent) there.
Box CardBox(glm::vec2 size);
// A plain group for laying out its children.
engine::SceneObject* Group(engine::SceneObject* parent, std::string name, const Box& box);

struct LabelStyle {
  float size = InterfaceStyle::kBodySize;
  glm::vec4 colour = InterfaceStyle::kInk;
  InterfaceStyle::Face face = InterfaceStyle::Face::Body;
  int alignment = 4;  // engine::TextAnchor, MiddleCenter by default
  // Digits all one width, for a number that changes in place (a score, a clock, a balance).
  bool tabular = false;
};
LabelStyle Title();
LabelStyle Heading();
LabelStyle Body();
LabelStyle Caption();
// A number that changes in place: the display face, tabular figures.
LabelStyle Number();
LabelStyle WithColour(LabelStyle style, glm::vec4 colour);
// The style with tabular figures: for a title-sized number that counts.
LabelStyle Counting(LabelStyle style);
LabelStyle Aligned(LabelStyle style, int textAnchor);

engine::Text* Label(engine::SceneObject* parent, std::string name, std::string_view text,
                    const LabelStyle& style, const Box& box);
engine::Image* Picture(engine::SceneObject* parent, std::string name, std::string_view sprite,
                       const Box& box, glm::vec4 colour = glm::vec4(1.0f));
engine::Image* PictureOf(engine::SceneObject* parent, std::string name,
                         const engine::Sprite& sprite, const Box& box);

enum class ButtonKind { Primary, Secondary, Outline };

struct ButtonParts {
  engine::SceneObject* object = nullptr;
  engine::Button* button = nullptr;
  engine::Image* image = nullptr;
  engine::Text* label = nullptr;
};

// A rounded button with a caption (no label when it is empty); the caller adds what it does
// (a UIButton).
ButtonParts Button(engine::SceneObject* parent, std::string name, std::string_view caption,
                   ButtonKind kind, const Box& box);
// A round button showing one icon, coral for the main action, white for the others. A white
// drawn icon (pause, restart, close) takes the ink colour on a white backing.
ButtonParts IconButton(engine::SceneObject* parent, std::string name, std::string_view icon,
                       bool primary, const Box& box);
// A button that runs `action` after its click sound.
ActionButton* Bind(const ButtonParts& parts, std::function<void()> action);

// A switch: a caption on the left, the on/off switch on the right.
engine::Toggle* Switch(engine::SceneObject* parent, std::string name, std::string_view caption,
                       const Box& box);
// One choice of a set (cube or sphere): filled when chosen, outlined otherwise.
engine::Toggle* Choice(engine::SceneObject* parent, std::string name, std::string_view caption,
                       const Box& box);
// The side of a slider's knob picture unless a slider asks for another.
inline constexpr float kSliderHandleSize = 56;
// A slider on a rounded track, left to right or (`vertical`) bottom to top.
engine::Slider* Slider(engine::SceneObject* parent, std::string name, const Box& box,
                       bool vertical = false, float handleSize = kSliderHandleSize);

}  // namespace LayoutKit
