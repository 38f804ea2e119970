#pragma once
// The first screen: play (the choose-game window), settings, exit (through the exit question),
// and, in developer runs, a button that fills the bank.

#include <functional>

#include "engine/core/event.h"
#include "engine/core/instance_slot.h"
#include "game/screens/game_ui.h"

class MainMenuUI : public GameUI {
 public:
  static MainMenuUI*& Instance() { return engine::InstanceOf<MainMenuUI>(); }

  static constexpr int kTestCoins = 500;
  static constexpr int kTestFragments = 50;

  void ShowChooseGameWindow();
  void ExitGame();
  // The exit question, as the exit button.
  void Back() override;
  void TestButtonClicked();

  // The next showing of the menu opens the choose-game window over it: the game-over choices'
  // "choose another game" leaves the game for the menu and goes on to the list from there.
  void ShowChooseGameOnArrival() { chooseGameOnArrival_ = true; }

  void DoShowActions(std::function<void()> callback) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  bool chooseGameOnArrival_ = false;
  engine::Subscription gameCreated_;
};
