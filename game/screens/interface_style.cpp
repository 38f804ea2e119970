/*
 * Chooses type faces and readable colours. InkOn and BannerFill both rest on ContrastRatio, which
 * compares the luminance of two colours and ignores their alpha.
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

float Contrast(float a, float b) {
  // The order of the arguments does not matter; white on black gives 1.05 / 0.05 = 21.
  return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

}  // namespace

void SetFace(engine::Text& label, Face face) {
  label.SetFont(face == Face::Display ? engine::Text::kDisplayFont : engine::Text::kBodyFont);
}

float ContrastRatio(glm::vec4 a, glm::vec4 b) {
  return Contrast(Luminance(a), Luminance(b));
}

glm::vec4 InkOn(glm::vec4 background) {
  // A tie goes to the dark ink.
  return ContrastRatio(background, kInk) >= ContrastRatio(background, kInkLight) ? kInk : kInkLight;
}

glm::vec4 BannerFill(glm::vec4 quality) {
  constexpr int kSteps = 40;
  glm::vec4 fill(glm::vec3(quality), 1.0f);
  // Deeper by a fortieth at a time: at worst black, on which white reads at 21:1.
  for (int step = 0; step <= kSteps; ++step) {
    // Scales the original fill, not the previous shade: step 10 leaves 0.75 of each channel, step
    // 40 black.
    const glm::vec4 shade(glm::vec3(fill) * (1.0f - static_cast<float>(step) / kSteps), 1.0f);
    if (ContrastRatio(shade, InkOn(shade)) >= kBodyContrast) return shade;
  }
  return glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
}

}  // namespace InterfaceStyle
