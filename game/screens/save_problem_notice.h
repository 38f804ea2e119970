#pragma once
// Tells the player, once a run, that progress cannot be kept: the data folder cannot be made or
// written, so the game plays on in memory only. The message names the folder (from "~/" when it
// is under the home folder), so that a player (or whoever helps them) can make it writable. It asks
// through the message dialog whether to play on; no leaves the game.

#include "engine/scene/component.h"

class SaveProblemNotice : public engine::Component {
 public:
  static constexpr const char* kMessage =
      "Your progress cannot be saved: the folder %s cannot be written. Play on without saving?";

 protected:
  void OnTick() override;

 private:
  bool told_ = false;
};
