#pragma once
// The choose-game window's button for one game type: the shape and rotation chosen in the
// options window go into the type, and a quarter of a second later its game is made and
// started.

#include "game/screens/game_button.h"

class StartGameButton : public GameButton {
 public:
  GameType* gameType = nullptr;

  void DoGameStartAction() override;

 protected:
  const GameType* startType() const override { return gameType; }
};
