#pragma once
// The one scene the game runs in, built the same way by the app and by headless tests: the
// camera looking at where blocks stand, the shared cube assets, the screen manager, the task
// host, the block view controls and every screen and window, with the templates registered and
// the start-up initialisers run in their order; then every content asset is checked once.

#include <filesystem>
#include <vector>

#include "game/scene/content_check.h"

class GameScene {
 public:
  struct Options {
    std::filesystem::path assetRoot;
    // Developer aids on screen (the main menu's button that fills the bank): runs with --dev.
    bool developerAids = false;
  };

  // Builds the scene into the current World and checks the content it runs on: the problems
  // found, each already logged; empty when the content is whole.
  static std::vector<ContentProblem> Build(const Options& options);
};
