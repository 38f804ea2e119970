/*
 * Clicks controls by name and steps the world until the screen state that should follow arrives,
 * giving up after a bounded number of frames. A start through the menus chains these steps and
 * stops at the first that fails. The reading methods look objects up by name and step no frames.
 */
#include "game/testing/screen_driver.h"

#include "engine/backend/headless/headless_world.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/rules/game_type.h"
#include "game/screens/game_ui.h"

bool ScreenDriver::Tap(std::string_view name) {
  return world_.ClickByName(name);
}

bool ScreenDriver::WaitForState(UIManager::State state, float patience) {
  const int frames = static_cast<int>(patience / world_.frameTime());
  // The state is checked before each step, so one already reached costs no frame.
  for (int frame = 0; frame < frames && UIManager::GetState() != state; ++frame) world_.Step();
  return UIManager::GetState() == state;
}

bool ScreenDriver::StartThroughMenus(const MenuStart& start) {
  const GameType* type = GameType::Find(start.type);
  if (!type || !WaitForState(UIManager::State::mainMenu)) return false;
  if (!Tap("MainMenuPlay") || !Tap("ChooseGame_" + start.type)) return false;
  if (start.sphere && !Tap("OptionsSphere")) return false;
  if (start.fixed && !Tap("OptionsFixed")) return false;
  if (!Tap("OptionsStart")) return false;
  // The game is made a quarter of a second after the choice.
  for (int frame = 0; frame < 60 && UIManager::GetState() == UIManager::State::mainMenu; ++frame)
    world_.Step();
  // Instructions may or may not come up; either way the wait below needs the game in progress.
  if (UIManager::GetState() == UIManager::State::instructions && !Tap("InstructionsClose"))
    return false;
  if (!WaitForState(UIManager::State::gameInProgress)) return false;
  world_.RunFor(type->assembleDuration + 0.25f);
  // Asked again, since the state may have changed while the block flew in.
  return UIManager::GetState() == UIManager::State::gameInProgress;
}

bool ScreenDriver::Shows(std::string_view name) const {
  const engine::SceneObject* object = world_.Find(name);
  if (!object || !object->activeInHierarchy()) return false;
  // A window on its way out is still drawn a moment, but no longer shown to the player.
  const auto* screen = object->GetComponentInParent<GameUI>();
  // An object under no GameUI counts as shown once it is active.
  return !screen || screen->IsShown();
}

std::string ScreenDriver::TextOf(std::string_view name) const {
  engine::SceneObject* object = world_.Find(name);
  const engine::Text* label = object ? object->GetComponentInChildren<engine::Text>(true) : nullptr;
  // Tells a missing label from one whose text is empty.
  return label ? label->text() : "<none>";
}
