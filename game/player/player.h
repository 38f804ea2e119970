#pragma once
// Plays the current game the way a person would, through the pointer: it looks for cubes it
// can see (Sight), taps them where a tap reaches them, and turns the block with a drag when
// what it looks for does not show. Each of its plays moves one Hand a frame at a time (Play),
// so the same player serves the headless tests and benchmarks, which step the world between
// moves, and the window's scripted mode, which sends each move as the window's own events.
// The variants' own ways of playing (Match It's target, Picture Search's memory, Cube
// Builder's batches) are built on it.

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "game/player/play.h"
#include "game/player/sight.h"

class Cube;
class GameBlock;

class Player {
 public:
  // Turns of the block tried before a search gives up.
  static constexpr int kTurnAttempts = 24;
  // The moves of a drag that turns the block.
  static constexpr int kDragSteps = 6;
  static constexpr int kAnyDesign = Sight::kAnyDesign;

  // `frameTime`: the seconds of one frame where the plays run, for the waits they count in
  // frames.
  Player(Sight::Reaches reaches, float frameTime) : sight_(reaches), frameTime_(frameTime) {}

  Hand& hand() { return hand_; }
  Sight& sight() { return sight_; }
  float frameTime() const { return frameTime_; }
  // The block turns made so far.
  int turns() const { return turns_; }
  // Why the last play that gave up did so.
  const std::string& problem() const { return problem_; }
  // Notes `why` as the problem; false, for `co_return Fail(...)`.
  bool Fail(std::string why);

  // The current game's block, or nullptr.
  static GameBlock* CurrentBlock();
  // The design the current game takes a pair of: Match It's target, else any.
  static int DesignToTap();

  // Looks, without turning the block.
  const std::vector<Cube*>& VisibleCubes();
  bool FindVisiblePair(Cube*& first, Cube*& second, int design = kAnyDesign);

  // Taps one cube where a tap reaches it; false when it does not show.
  Play Tap(Cube& cube);
  Play TapAt(glm::vec2 point);
  // Taps the interface control named `name` at its middle; false when it is missing, not shown
  // or covered there.
  Play TapControl(std::string name);
  Play Drag(glm::vec2 from, glm::vec2 to, int steps);
  // Drags across the screen, round one way and then over the other, so every side of the block
  // comes to the front in turn.
  Play TurnBlock();
  Play WatchFrames(int frames);
  // Frames of `frameTime` until at least `seconds` have passed.
  Play WatchFor(float seconds);

  // Taps the next pair that shows (of `design` only, unless any), turning the block up to
  // kTurnAttempts times to find one; false when none shows, or a cube of it could not be
  // tapped.
  Play TapNextPair(int design = kAnyDesign);
  // One pair cleared as the current game is played: a cube left chosen is finished first; in
  // Match It the target's pair, passing or waiting out the bar where it does not show. True
  // once the game has announced the pair matched (or, in Match It, taken it).
  Play ClearPair();
  // Taps one cube of a pair that shows and leaves it chosen.
  Play TapOne();
  // Taps two cubes of different designs that show; true when both stay in the block.
  Play TapWrongPair();
  // Taps a cube of the design named `design` (turning the block to find one).
  Play TapDesign(std::string design);
  // Plays the current game until its play ends (a win) or `maxSeconds` of game time pass; true
  // when it ended.
  Play PlayToEnd(float maxSeconds);

  // Looks with `look` (true when it saw what it looks for), turning the block between looks.
  template <class Look>
  Play LookAround(Look look) {
    for (int attempt = 0;; ++attempt) {
      if (look()) co_return true;
      if (attempt == kTurnAttempts) co_return false;
      co_await TurnBlock();
    }
  }

 private:
  // Taps the twin of the one chosen cube, turning the block to find it.
  Play FinishChosen();

  Hand hand_;
  Sight sight_;
  float frameTime_;
  int turns_ = 0;
  std::string problem_;
  std::vector<Cube*> none_;
};
