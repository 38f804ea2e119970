#pragma once
// Goes through the game's screens the way a player does: every step is a tap on a named control
// through the pointer path, and the driver waits on the state the tap leads to. What a test
// reads back (a label's text, whether a window shows) is read from the scene by name.

#include <string>
#include <string_view>

#include "game/screens/ui_manager.h"

namespace engine {
class HeadlessWorld;
}

struct MenuStart {
  std::string type;
  bool sphere = false;
  bool fixed = false;
};

class ScreenDriver {
 public:
  // How long a wait for a state may take before it gives up, in seconds of game time.
  static constexpr float kPatience = 20;

  explicit ScreenDriver(engine::HeadlessWorld& world) : world_(world) {}

  // Taps the control; false (with the reason logged) when it is not there to tap.
  bool Tap(std::string_view name);
  // From the main menu: play, the game type, the options asked for, start; past the first
  // play's instructions, until the block has flown in. True when the game is in progress.
  bool StartThroughMenus(const MenuStart& start);
  // Frames until the current state is `state`; false when it did not come within kPatience.
  bool WaitForState(UIManager::State state, float patience = kPatience);

  // Whether the object of that name is shown (active in the scene).
  bool Shows(std::string_view name) const;
  // The label's text (the first label at or below the object), or "<none>".
  std::string TextOf(std::string_view name) const;

 private:
  engine::HeadlessWorld& world_;
};
