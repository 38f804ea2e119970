#pragma once
// One floating "3 x Combo!": it pops to its size, rises and fades to green, then goes back to
// its pool.

#include <string>

#include "engine/scene/component.h"

namespace engine {
class Text;
}

class ComboText : public engine::Component {
 public:
  static constexpr float kDefaultDuration = 1.5f;
  static constexpr float kRise = 7;
  static constexpr float kFadeStart = 0.25f;

  engine::Text* textTMP = nullptr;
  // The item's display size: its local x scale when it was made.
  float defaultScale = 1;

  void SetText(const std::string& builder);
  void Animate(float duration = kDefaultDuration);
  void ReturnToPool();

 protected:
  void OnCreate() override;
};
