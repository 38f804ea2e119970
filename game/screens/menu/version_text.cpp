/*
 * Fills the label once, at creation; an object without a Text component is left as it is.
 */
#include "game/screens/menu/version_text.h"

#include "engine/app/application.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

void VersionText::OnCreate() {
  if (auto* label = sceneObject().GetComponent<engine::Text>())
    label->SetText("Version " + engine::Application::Version());
}
