/*
 * Brings the game up in a window and takes it down again: the constructor sets the data folder and
 * creates the session, Open starts the runtime, loads the content and hooks the tick, and the
 * destructor unwinds this in reverse.
 */
#include "bench/game_in_window.h"

#include <filesystem>
#include <utility>

#include "engine/core/user_data.h"
#include "game/scene/game_scene.h"

namespace bench {

GameInWindow::GameInWindow(const char* folderName) : folder_(folderName) {
  engine::UserData::SetFolder(folder_.path());
  session_.emplace();
}

bool GameInWindow::Open(glm::ivec2 size, int multisamples, std::string* error,
                        std::function<void()> beforeTick) {
  engine::sdl::RuntimeOptions options;
  options.window.size = size;
  options.window.rememberPlacement = false;
  options.multisamples = multisamples;
  options.fixedFrameTime = kFrameTime;
  options.neverIdle = true;
  options.framesPerSecond = 1.0e6;  // unpaced: the frame's own cost
  options.fontsFolder = std::filesystem::path(LUMARITH_ASSETS_DIR) / "fonts";
  Session& s = *session_;
  // open_ stays false on this path, so the destructor skips closing the media and the runtime.
  if (!s.runtime.Start(options, error)) return false;
  open_ = true;
  const std::filesystem::path assets = LUMARITH_ASSETS_DIR;
  s.media.LoadSounds(assets);
  GameScene::Build({assets});
  s.media.LoadPictures(assets, s.runtime);
  s.gameWindow.emplace(s.runtime);
  // As the game's own start: the atlas comes when the main menu is left.
  s.runtime.SetAfterTick([&s] {
    s.gameWindow->AfterTick();
    s.media.AfterTick();
  });
  s.runtime.SetBeforeTick([&s, extra = std::move(beforeTick)] {
    s.media.Update();
    s.gameWindow->BeforeTick();
    // Calling an empty std::function throws, and beforeTick is empty by default.
    if (extra) extra();
  });
  return true;
}

GameInWindow::~GameInWindow() {
  if (open_) {
    session_->media.Close();
    session_->runtime.Shutdown();
  }
  // Destroyed by hand because members die after this body, which would be after the folder setting
  // is cleared.
  session_.reset();
  engine::UserData::SetFolder({});
}

}  // namespace bench
