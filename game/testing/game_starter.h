#pragma once
// Starts a game of a shipped type the way its start button does, past the instructions a first
// play shows, and lets the block fly in, so that a test begins where a player begins to tap.

#include <string>

namespace engine {
class HeadlessWorld;
}
class Game;

// Not the app's GameStart: both are linked into the app's tests, and one name must mean one type.
struct TestGameStart {
  std::string type;
  bool sphere = false;
  bool fixed = false;
};

// The game, in play and assembled; nullptr when the type is unknown or its game did not start.
Game* StartGame(engine::HeadlessWorld& world, const TestGameStart& start);
