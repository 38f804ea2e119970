#pragma once
// A script of player actions for the scripted mode (lumarith --script FILE): one action a line,
// words separated by spaces, "quoted" words may hold spaces, # starts a comment.
//
//   click NAME                   click the interface element NAME where a player would
//   tap-pair                     tap the next matching pair the player can see (turning the
//                                block when none shows; a cube left chosen is finished
//                                first); fails when the pair is not cleared. In Match It only
//                                the target's pairs; where none shows, a pass or (with none
//                                left) the bar's run-out takes the pair
//   tap-pairs N | tap-pairs all  that, N times or until the block is empty
//   play-to-end [SECONDS]        play the game until its play ends (a win): in Cube Builder
//                                tap pairs that show, turn the block and wait for the next
//                                batch when none does; fails after SECONDS of game time (900)
//   tap-one                      tap one cube of the next matching pair that shows, and leave
//                                it selected
//   tap-wrong-pair               tap two cubes of different designs that show, one after the
//                                other; fails unless both are still in the block
//   tap DESIGN                   tap a cube of that design ("Red Apple")
//   drag X1 Y1 X2 Y2 [STEPS]     drag between two points given as fractions of the window
//                                (0 0 is the bottom left, 1 1 the top right)
//   wheel NOTCHES                turn the mouse wheel (positive: nearer)
//   slide NAME FRACTION          drag the slider NAME from its value to FRACTION of its track
//   key escape | f11 | left | right | return | enter | space | tab | shift-tab | close
//                                            press a key (enter: the keypad's), or the window's
//                                            close button
//   wait SECONDS | wait-frames N
//   time-scale X                 run the game's clock X times as fast (1 is normal)
//   wait-state STATE [SECONDS]   until the screen state is STATE (default: up to 30 s)
//   screenshot PATH              save the next frame drawn as a PNG
//   expect-state STATE           the screen state now
//   expect-text NAME TEXT        the text of the label NAME
//   expect-cubes N               the cubes left in the block
//   expect-value NAME FRACTION   the slider NAME stands at FRACTION of its range (to 0.01)
//   expect-drawn                 the last screenshot is drawn: not blank, and block pixels
//                                where the block's cubes are
//   wait-quit [SECONDS]          until the game quits by itself (the exit question answered,
//                                the window closed); up to 30 s
//   quit
//
// A game that quits before its script reaches its end or a wait-quit fails the run.
// Times are game time: a scripted run ticks 1/60 s a frame, so it plays the same every time.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "game/screens/ui_manager.h"

struct ScriptAction {
  enum class Kind {
    Click,
    TapPair,
    TapPairs,
    PlayToEnd,
    TapOne,
    TapWrongPair,
    TapDesign,
    Drag,
    Wheel,
    Slide,
    Key,
    Wait,
    WaitFrames,
    WaitState,
    TimeScale,
    Screenshot,
    ExpectState,
    ExpectText,
    ExpectCubes,
    ExpectValue,
    ExpectDrawn,
    WaitQuit,
    Quit,
  };
  static constexpr float kDefaultStateTimeout = 30.0f;
  static constexpr float kDefaultPlayTimeout = 900.0f;
  static constexpr int kDefaultDragSteps = 8;
  static constexpr int kAllPairs = -1;
  // How near a slider's fraction must be to pass expect-value.
  static constexpr float kValueTolerance = 0.01f;

  Kind kind = Kind::Quit;
  int line = 0;
  std::string text;      // name, design, path, key
  std::string expected;  // expect-text's text
  UIManager::State state = UIManager::State::undefined;
  float number = 0;      // seconds, notches, a slider's fraction
  int count = 0;         // frames, pairs (kAllPairs), cubes, drag steps
  glm::vec2 from{0.0f};  // drag, fractions of the window
  glm::vec2 to{0.0f};
};

struct Script {
  std::vector<ScriptAction> actions;

  // The actions, or nothing with `error` naming the line and the mistake.
  static std::optional<Script> Parse(std::string_view text, std::string* error);
  static std::optional<Script> Load(const std::filesystem::path& path, std::string* error);

  // The state of a name such as "gameInProgress".
  static std::optional<UIManager::State> StateNamed(std::string_view name);
  static std::string StateName(UIManager::State state);
};
