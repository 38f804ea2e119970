#pragma once
// The one scene the game runs in, built the same way by the app and by headless tests: the
// camera looking at where blocks stand, the shared cube assets, the screen manager, the task
// host, the block view controls and every screen and window, with the templates registered and the
// start-up initialisers run in their order.

#include <filesystem>

class GameScene {
 public:
  struct Options {
    std::filesystem::path assetRoot;
    // Developer aids on screen (the main menu's button that fills the bank): runs with --dev.
    bool developerAids = false;
  };

  // Builds the scene into the current World.
  static void Build(const Options& options);
};
