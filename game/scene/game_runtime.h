#pragma once
// The one owner of the game's run state. The managers keep the static members their design
// gives them (the sound pool, the loaded game types, the catalogue, ...); putting all of it back to
// its start is this owner's job, in one fixed order: the screens first, then the settings and the
// rules, then what they are built on, so that nothing lets go of its references after what they
// point into has been reset. It runs at the start and at the end of every World (through
// RuntimeReset, once for the whole game).

class GameRuntime {
 public:
  static void Reset();
  // True once the reset is registered; reading it from the scene keeps it in every program.
  static const bool kRegistered;
};
