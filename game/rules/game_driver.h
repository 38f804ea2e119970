#pragma once
// Runs its game's frame from the game's block: the variant's tick, then, while the game's screen
// is up with no message over it, the check for a win or a loss. The block templates build it
// right after the block, so the game's frame runs where the block's place in the frame is; the
// game that builds the block names itself here.

#include "engine/scene/component.h"
#include "engine/scene/object.h"

class Game;

class GameDriver : public engine::Component {
 public:
  engine::Ref<Game> game;

 protected:
  void OnTick() override;
};
