#pragma once
// Starts a game of a given type the way the game-start buttons do: the shape and rotation go
// into the type, the game of the type's class is made and created. A first play shows the
// instructions; in a scene without that screen it goes straight into the game instead of
// waiting on a screen that is not there.

#include <string>

struct GameStartOptions {
  std::string type;  // the game type's asset name, e.g. "StandardGame"
  bool sphere = false;
  bool fixedRotation = false;
};

class GameStart {
 public:
  // False, with `error`, for an unknown type or a shape the type does not allow.
  static bool Start(const GameStartOptions& options, std::string* error);
};
