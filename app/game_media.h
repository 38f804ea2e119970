#pragma once
// The pictures and sounds the game's scene draws and plays, loaded from the content folder
// before the first frame: the design atlas (a plain stand-in made in memory when its file is
// missing, so the block is still there to play), the window icon, and the sound clips (the
// silent stand-ins stay when there is no sound device or no file).

#include <filesystem>
#include <memory>

namespace engine {
class Texture;
}
namespace engine::sdl {
class WindowRuntime;
}
class CubesCollection;

class GameMedia {
 public:
  static constexpr const char* kAtlasFile = "textures/CubesSpritesImage.png";
  static constexpr const char* kIconFile = "icons/hicolor/256x256/apps/lumarith.png";
  static constexpr const char* kSoundsFolder = "sounds";
  static constexpr int kAtlasSize = 2048;

  GameMedia();
  ~GameMedia();
  GameMedia(const GameMedia&) = delete;
  GameMedia& operator=(const GameMedia&) = delete;

  // Each missing or broken file is one clear line in the log.
  // Before the scene is built, so that its sound manager starts with the real clips.
  void LoadSounds(const std::filesystem::path& assets);
  // After the scene is built: the atlas goes onto its cube material.
  void LoadPictures(const std::filesystem::path& assets, engine::sdl::WindowRuntime& runtime);
  // Once a frame, on the main thread.
  void Update();
  void Close();

  // The stand-in atlas: each design's cell backed by its family's quality colour, with a mark of
  // its own (a colour and a pattern of dots) so that pairs can still be told apart.
  static std::shared_ptr<engine::Texture> MakeStandInAtlas(const CubesCollection& catalogue);

 private:
  struct Sound;
  std::unique_ptr<Sound> sound_;
};
