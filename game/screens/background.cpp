#include "game/screens/background.h"

#include "engine/ui/image.h"
#include "game/screens/ui_manager.h"

bool Background::OnMenuGround(UIManager::State state) {
  return state == UIManager::State::mainMenu || state == UIManager::State::compendium;
}

void Background::OnCreate() {
  Instance() = this;
  stateChanged_ =
      UIManager::StateChanged().Add([this](UIManager::State state) { Show(OnMenuGround(state)); });
}

// The scene sets the colours after making the component; before the first state change the
// game is on its way to the main menu.
void Background::OnStart() {
  const UIManager::State state = UIManager::GetState();
  Show(OnMenuGround(state) || state == UIManager::State::undefined);
}

void Background::OnDestroy() {
  if (Instance() == this) Instance() = nullptr;
}

void Background::Show(bool mainMenu) {
  colour_ = mainMenu ? mainMenuColour : gameColour;
  topColour_ = mainMenu ? mainMenuTopColour : gameTopColour;
  if (engine::Image* picture = image.Get()) picture->SetColor(colour_);
}
