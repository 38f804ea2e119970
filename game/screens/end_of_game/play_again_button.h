#pragma once
// The game-over choices' button that plays the same game again: its window goes, and a quarter
// of a second later the current game restarts.

#include "game/screens/game_button.h"

class PlayAgainButton : public GameButton {
 public:
  void DoGameStartAction() override;
};
