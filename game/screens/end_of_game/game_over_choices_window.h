#pragma once
// The end of every game's road: play again, choose another game, or go to the main menu. The
// start and quit buttons act here without asking.

#include <functional>

#include "engine/core/instance_slot.h"
#include "game/screens/windows/game_ui_window.h"

class GameOverChoicesWindow : public GameUIWindow {
 public:
  static GameOverChoicesWindow*& Instance() { return engine::InstanceOf<GameOverChoicesWindow>(); }

  void DoShowActions(std::function<void()> callback) override;
  // Leaves the game for the main menu and opens the choose-game window there.
  void ChooseAnotherGame();
  // The main menu, as its quit button: the game is over, nothing is asked.
  void Back() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
