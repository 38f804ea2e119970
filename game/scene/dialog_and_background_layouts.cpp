// The dialogs any part of the game may show, and the background behind the block.

#include "engine/scene/scene_object.h"
#include "game/scene/screen_layouts.h"
#include "game/screens/background.h"
#include "game/screens/dialogs/dialog_layouts.h"
#include "game/screens/interface_style.h"

namespace ScreenLayouts {

void BuildDialogs() {
  BuildMessageDialogWindow();
  BuildExitGameWindow();
  BuildInsufficientFundsWindow();
  BuildStandardDialog();
}

void BuildBackground() {
  engine::SceneObject* object = engine::SceneObject::Create("Background");
  object->SetActive(false);
  auto* background = object->AddComponent<Background>();
  background->mainMenuColour = InterfaceStyle::kMenuBottom;
  background->mainMenuTopColour = InterfaceStyle::kMenuTop;
  background->gameColour = InterfaceStyle::kPlayBottom;
  background->gameTopColour = InterfaceStyle::kPlayTop;
  object->SetActive(true);
}

}  // namespace ScreenLayouts
