#pragma once
// A picture on the interface: a sprite tinted by the Graphic's colour. A filled image shows
// only `fillAmount` of itself (timer bars); a material name other than empty selects another
// look, such as grey-scale for designs not yet collected.

#include <string>
#include <string_view>
#include <utility>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  // The material that draws an image in grey: designs the player has not collected yet.
  static constexpr std::string_view kGreyScaleMaterial = "UIGrayScale";

  const Sprite& sprite() const { return sprite_; }
  void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }

  ImageType type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; anything not a number is 0.
  void SetFillAmount(float amount);

  // Empty means the default interface material.
  const std::string& material() const { return material_; }
  void SetMaterial(std::string material) { material_ = std::move(material); }

 private:
  Sprite sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  float fillAmount_ = 1.0f;
  std::string material_;
};

}  // namespace engine
