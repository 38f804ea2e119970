#pragma once
// Every screen and window of the game, built into the scene once at start: the main menu, the
// choice of game and its options, the in-game screen and its combo texts, the pause,
// instructions and end-of-game windows, the treasure chest, the settings and every dialog.
// Each registers with the screen manager and waits hidden; the manager's first tick shows the
// main menu.

namespace engine {
class SceneObject;
}
class BlockFraming;

class InterfaceScene {
 public:
  struct Options {
    // Shows the main menu's button that fills the bank (runs with --dev).
    bool developerAids = false;
    // The zoom slider and the selected-cube preview, shown with the in-game screen.
    engine::SceneObject* blockViewControls = nullptr;
    // Hears of the in-game screen's parts, which the block is framed clear of.
    BlockFraming* blockFraming = nullptr;
  };

  static void Build(const Options& options);
};
