#pragma once
// Plays a Script in the real window, one frame at a time: before each tick it sends at most one
// pointer event (as SDL events, so they take the player's path: a press and its release are
// two frames, as a hand makes them), or waits, or checks; after each frame is drawn it takes
// the screenshot asked for. A failed check ends the run with an error line naming the script
// line; the end of the script ends the run.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/script.h"
#include "engine/core/event.h"
#include "engine/input/pointer_input.h"
#include "engine/scene/object.h"

namespace engine::sdl {
class WindowRuntime;
}
class Cube;
class GameBlock;

class ScriptRunner {
 public:
  // Turns of the block tried before a tap gives up finding what it looks for.
  static constexpr int kTurnAttempts = 24;
  static constexpr int kTurnSteps = 6;
  // play-to-end: turns tried before it watches the block for a while, and for how long (game
  // time), when no pair shows.
  static constexpr int kTurnsBeforeWatching = 4;
  static constexpr float kWatchSeconds = 1.0f;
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
  struct HandEvent {
    engine::PointerAction action;
    glm::vec2 at;
  };
  // The pair being tapped by tap-pair. In Match It only the target's pairs count; where none
  // shows the pass button is tapped (Passed) while passes are left, else the bar is waited out
  // (WaitOut) until the game takes the pair itself.
  struct PairTap {
    enum class Phase { Find, Second, Check, Passed, WaitOut } phase = Phase::Find;
    engine::Ref<Cube> first;
    engine::Ref<Cube> second;
    int turns = 0;
    std::size_t cubesBefore = 0;
    float deadline = 0;
    // The game announced the pair matched.
    bool matched = false;
    // play-to-end watches the block until then (game time) before it looks again.
    float watchUntil = 0;
  };
  // Longer than Match It's bar takes to run out.
  static constexpr float kLongestBar = 20.0f;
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

  // Sends the next queued pointer event, if any; true when one went.
  bool SendHand();
  void Send(engine::PointerAction action, glm::vec2 at);
  void Tap(glm::vec2 at);
  void Drag(glm::vec2 from, glm::vec2 to, int steps);
  void Turn();
  bool ClickNamed(const std::string& name);
  bool SlideNamed(const std::string& name, float fraction);
  // The shown object NAME, or nothing after failing the run with why not.
  engine::SceneObject* ShownNamed(const std::string& name);
  // Whether a press at `point` reaches `object` (not covered by something above it); fails the
  // run when it does not.
  bool Reaches(const engine::SceneObject& object, glm::vec2 point);
  bool ContinuePair();
  // The pair is done: the next one, or the action's end.
  bool PairDone(const GameBlock& block);
  // In Match It, where the target's pair does not show: a pass or the wait for the bar.
  void GiveUpTheTarget(const GameBlock& block);
  bool CheckDrawn();

  Script script_;
  engine::sdl::WindowRuntime& runtime_;
  std::size_t next_ = 0;
  bool busy_ = false;
  bool finished_ = false;
  bool failed_ = false;

  std::vector<HandEvent> hand_;
  std::size_t handNext_ = 0;
  int waitFrames_ = 0;
  float deadline_ = 0;
  int pairsLeft_ = 0;
  int turnsTotal_ = 0;
  PairTap pair_;
  float playUntil_ = 0;
  engine::Subscription matches_;
  engine::Ref<Cube> designCube_;
  int designTurns_ = 0;
  std::optional<std::filesystem::path> pendingShot_;
  std::optional<Shot> lastShot_;
};
