#pragma once
// Picture Search played headless by the player's own way of playing it (PictureSearchPlay): as
// a person with a good memory would, reading a design only while its cube is face-up.

#include "game/player/picture_search_play.h"
#include "game/testing/headless_player.h"

namespace engine {
class HeadlessWorld;
}

class PictureSearchPlayer {
 public:
  explicit PictureSearchPlayer(engine::HeadlessWorld& world)
      : eyes_(world), play_(eyes_.player()) {}

  // One turn of two cubes turned up: a pair cleared, or a wrong pair shown and turned down
  // again. False when it found nothing to tap, even after turning the block.
  bool PlayTurn() {
    play_.waitsOutWrongPairs = waitsOutWrongPairs;
    return eyes_.Run(play_.PlayTurn());
  }
  // Plays turns until the block is empty or `maxTurns` were played; the turns played.
  int ClearBlock(int maxTurns = 10000);

  // Whether a turn that ends in a wrong pair waits until the pair has turned down; without, the
  // caller runs those frames (a benchmark counting what they cost).
  bool waitsOutWrongPairs = true;

  int wrongPairs() const { return play_.wrongPairs(); }
  int pairsCleared() const { return play_.pairsCleared(); }

 private:
  HeadlessPlayer eyes_;
  PictureSearchPlay play_;
};
