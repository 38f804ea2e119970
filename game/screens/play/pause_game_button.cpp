/*
 * A click requests the opposite of the current state, play or pause, and the look is redrawn from
 * the state whenever that changes. OnCreate has to capture the pause look before SetButtonState
 * first runs, because from then on the picture and label may already show the resume look.
 */
#include "game/screens/play/pause_game_button.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/ui_manager.h"

void PauseGameButton::OnCreate() {
  if (engine::Image* picture = image.Get()) pauseSprite = picture->sprite();
  if (engine::Text* label = buttonText.Get()) pauseText = label->text();
}

void PauseGameButton::OnEnable() {
  // Enabling can happen many times; the check keeps it to one subscription.
  if (!stateChanged_.IsAttached())
    stateChanged_ = UIManager::StateChanged().Add([this](UIManager::State) { SetButtonState(); });
  // Sets the look now instead of waiting for the next change.
  SetButtonState();
}

void PauseGameButton::OnButtonClicked() {
  UIButton::OnButtonClicked();
  PauseGame();
}

void PauseGameButton::PauseGame() {
  switch (UIManager::GetState()) {
    case UIManager::State::gameInProgress:
      UIManager::SetState(UIManager::State::gamePaused);
      break;
    case UIManager::State::gamePaused:
      UIManager::SetState(UIManager::State::gameInProgress);
      break;
    default:
      break;
  }
  // The look follows at the state change (StateChanged), not here: the request is not current yet.
}

void PauseGameButton::SetButtonState() {
  const UIManager::State state = UIManager::GetState();
  if (state != UIManager::State::gamePaused && state != UIManager::State::gameInProgress) return;
  const bool paused = state == UIManager::State::gamePaused;
  if (engine::Image* picture = image.Get())
    picture->SetSprite(paused ? unPauseSprite : pauseSprite);
  const std::string& text = paused ? unPauseText : pauseText;
  // An empty text leaves the label alone: with no unPauseText set, it goes on showing pauseText
  // while paused.
  if (engine::Text* label = buttonText.Get(); label && !text.empty()) label->SetText(text);
}
