#include "game/screens/interface_style.h"

#include "engine/ui/text.h"

namespace InterfaceStyle {
namespace {

// Labels name their face once the text backend knows faces; until then every label draws in
// the one face there is.
template <class Label>
void SetFaceIfKnown(Label& label, std::string_view face) {
  if constexpr (requires { label.SetFont(face); }) label.SetFont(face);
}

}  // namespace

void SetFace(engine::Text& label, Face face) {
  SetFaceIfKnown(label,
                 face == Face::Display ? std::string_view("Display") : std::string_view("Body"));
}

}  // namespace InterfaceStyle
