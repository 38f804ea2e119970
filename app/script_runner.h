#pragma once
// Plays a Script in the real window, one frame at a time: before each tick it sends at most one
// pointer event, the next move of the player's hand (game/player/Player, as SDL events, so they
// take the player's path: a press and its release are two frames, as a hand makes them), or
// waits, or checks; after each frame is drawn it takes the screenshot asked for. A failed check
// ends the run with an error line naming the script line; the end of the script ends the run.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/script.h"
#include "app/window_player.h"

namespace engine::sdl {
class WindowRuntime;
}
namespace engine {
class SceneObject;
}
class Cube;

class ScriptRunner {
 public:
  // A scripted run ticks the game by this much a frame, so it plays the same every time.
  static constexpr float kFrameTime = 1.0f / 60.0f;
  // A drawn screenshot has at least this many colours (in 4-bit-per-channel buckets).
  static constexpr int kDrawnColours = 32;
  // Of the cubes a player could tap in a screenshot, at least this share must show block
  // colours (not the background) at their tap points.
  static constexpr float kDrawnCubeShare = 0.9f;

  ScriptRunner(Script script, engine::sdl::WindowRuntime& runtime);

  void BeforeTick();
  void AfterDraw();
  // Called once the game has quit: a quit the script waited for ends it well, one before the
  // script's end fails it.
  void GameQuit();

  bool finished() const { return finished_; }
  bool failed() const { return failed_; }

 private:
  struct Shot {
    std::filesystem::path path;
    std::vector<glm::ivec2> cubePixels;
    std::vector<glm::vec3> background;  // expected there if no cube were drawn
  };

  const ScriptAction& current() const { return script_.actions[next_ - 1]; }
  // Starts the next action; true when it is already complete.
  bool Start(const ScriptAction& action);
  // Goes on with the current action; true when it is complete.
  bool Continue();
  void Fail(const std::string& why);
  void Finish();

  // The next pair of tap-pair(s), unless none is left to tap; true when the action is complete.
  bool NextPair();
  // The player's play has ended: the action's outcome; true when the action is complete.
  bool PlayEnded();
  bool ClickNamed(const std::string& name);
  bool SlideNamed(const std::string& name, float fraction);
  // The shown object NAME, or nothing after failing the run with why not.
  engine::SceneObject* ShownNamed(const std::string& name);
  // Whether a press at `point` reaches `object` (not covered by something above it); fails the
  // run when it does not.
  bool Reaches(const engine::SceneObject& object, glm::vec2 point);
  // Where a tap would reach the cube now.
  std::optional<glm::vec2> TapPointOf(const Cube& cube);
  bool CheckDrawn();

  Script script_;
  engine::sdl::WindowRuntime& runtime_;
  std::size_t next_ = 0;
  bool busy_ = false;
  bool finished_ = false;
  bool failed_ = false;

  Player& player() { return hands_.player(); }

  // Every pointer event the script sends is a move of the player's hand.
  WindowPlayer hands_;
  int waitFrames_ = 0;
  float deadline_ = 0;
  int pairsLeft_ = 0;
  std::optional<std::filesystem::path> pendingShot_;
  std::optional<Shot> lastShot_;
};
