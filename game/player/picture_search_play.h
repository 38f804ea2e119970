#pragma once
// Plays Picture Search as a person with a good memory would. It reads a cube's design only
// while that cube is face-up, remembers every design it has seen and where, and on each turn:
// taps a remembered pair that shows; else turns up a cube it has not seen and then its
// remembered twin, or another unseen cube (a wrong pair it then waits out). When nothing it
// can use shows, it turns the block. Its choices follow the block's order, so a seeded game
// plays the same every time.

#include <unordered_map>
#include <vector>

#include "game/player/play.h"

class Cube;
class PictureSearch;
class Player;

class PictureSearchPlay {
 public:
  explicit PictureSearchPlay(Player& player) : player_(player) {}

  // One turn of two cubes turned up: a pair cleared, or a wrong pair shown and turned down
  // again. False when it found nothing to tap, even after turning the block.
  Play PlayTurn();

  // Whether a turn that ends in a wrong pair waits until the pair has turned down; without, the
  // caller runs those frames (a benchmark counting what they cost).
  bool waitsOutWrongPairs = true;

  int wrongPairs() const { return wrongPairs_; }
  int pairsCleared() const { return pairsCleared_; }

  static PictureSearch* CurrentGame();

 private:
  using Cubes = std::vector<Cube*>;
  // Taps the cube and notes its design now that it shows.
  Play TurnUp(Cube& cube);
  // A visible cube it has not seen face-up, other than `except`; nullptr when none shows.
  Cube* UnseenVisible(const Cubes& visible, const Cube* except) const;
  // A visible cube remembered as `design`, other than `except`.
  Cube* RememberedVisible(const Cubes& visible, int design, const Cube* except) const;
  // Two visible cubes remembered as one design.
  bool RememberedPair(const Cubes& visible, Cube*& first, Cube*& second) const;
  // Frames until the wrong pair on show has turned down.
  Play WaitOutShownPair();

  Player& player_;
  std::unordered_map<const Cube*, int> seen_;
  int wrongPairs_ = 0;
  int pairsCleared_ = 0;
};
