#pragma once
// A button that starts a game. Outside the game-over choices it first asks for the shape and
// rotation in the options window; a confirmation starts the game, a cancel starts nothing.
// From the game-over choices it starts at once, with the options as they were last left.
//
// The video interstitial that may come first after a won game arrives with the ad manager;
// until then every start goes straight on.

#include "game/screens/ui_button.h"

class GameType;

class GameButton : public UIButton {
 public:
  // The wait between the choice and the game.
  static constexpr float kStartDelay = 0.25f;

  void OnButtonClicked() override;
  // The start path after any advert.
  void StartGame();
  // The variant-specific start.
  virtual void DoGameStartAction() = 0;

 protected:
  // The game type whose shape the options window offers; none for a restart.
  virtual const GameType* startType() const { return nullptr; }
};
