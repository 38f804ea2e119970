/*
 * Maps a face to its font and picks the more readable ink for a background by contrast ratio.
 */
#include "game/screens/interface_style.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/text.h"

namespace InterfaceStyle {
namespace {

// WCAG's relative luminance of an sRGB colour.
float Luminance(glm::vec4 colour) {
  const auto linear = [](float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(colour.r) + 0.7152f * linear(colour.g) + 0.0722f * linear(colour.b);
}

// The lighter value goes on top, so the order of arguments does not matter and the result is at
// least 1.
float Contrast(float a, float b) {
  return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

}  // namespace

void SetFace(engine::Text& label, Face face) {
  label.SetFont(face == Face::Display ? engine::Text::kDisplayFont : engine::Text::kBodyFont);
}

glm::vec4 InkOn(glm::vec4 background) {
  // The background's alpha is ignored, and a tie goes to the dark ink.
  const float behind = Luminance(background);
  return Contrast(behind, Luminance(kInk)) >= Contrast(behind, Luminance(kInkOnAccent))
             ? kInk
             : kInkOnAccent;
}

}  // namespace InterfaceStyle
