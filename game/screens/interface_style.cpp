#include "game/screens/interface_style.h"

#include "engine/ui/text.h"

namespace InterfaceStyle {

void SetFace(engine::Text& label, Face face) {
  label.SetFont(face == Face::Display ? engine::Text::kDisplayFont : engine::Text::kBodyFont);
}

}  // namespace InterfaceStyle
