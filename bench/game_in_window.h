#pragma once
// The shipped game in a real window for the window benches: an unpaced window (each frame costs
// only itself), a fixed 1/60 s step and no idling, the scene built and its media loaded, the
// game's window input wired. Its data folder is a fresh temporary one, set for the session's
// life and outliving its world.

#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/game_media.h"
#include "app/game_window.h"
#include "app/window_player.h"
#include "engine/backend/sdl/window_runtime.h"
#include "engine/scene/world.h"
#include "engine/testing/temp_folder.h"

namespace bench {

class GameInWindow {
 public:
  explicit GameInWindow(const char* folderName);
  ~GameInWindow();
  GameInWindow(const GameInWindow&) = delete;
  GameInWindow& operator=(const GameInWindow&) = delete;

  // Opens the window and builds the game; false with the reason when it cannot. `beforeTick`
  // runs before every tick, after the media's and the window input's own work.
  bool Open(glm::ivec2 size, int multisamples, std::string* error,
            std::function<void()> beforeTick = {});

  engine::World& world() { return session_->world; }
  engine::sdl::WindowRuntime& runtime() { return session_->runtime; }
  // The player, with the window's hands: a bench sends its next move before each frame it runs.
  WindowPlayer& player() { return session_->player; }

 private:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  struct Session {
    Session() : player(runtime, kFrameTime) {}

    engine::World world;
    engine::sdl::WindowRuntime runtime;
    GameMedia media;
    std::optional<GameWindow> gameWindow;
    WindowPlayer player;
  };

  engine::TempFolder folder_;
  std::optional<Session> session_;
  bool open_ = false;
};

}  // namespace bench
