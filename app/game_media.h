#pragma once
// The pictures and sounds the game's scene draws and plays, loaded from the content folder:
// the sound clips before the scene is built (the silent stand-ins stay when there is no sound
// device or no file); the design atlas and the window icon on a thread of their own while the
// first screen comes up, since that screen needs neither (a plain stand-in atlas is made when
// its file is missing, so that the block is still there to play). They are put in place on
// the main thread as soon as they are ready, and at once, waiting for them, when a game is on.

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/sprite_sheet.h"
#include "game/block/cube_atlas.h"
#include "game/scene/content_check.h"

namespace engine {
class Texture;
}
namespace engine::sdl {
class WindowRuntime;
}
class CubesCollection;

class GameMedia {
 public:
  // Packed pixels (engine/render/packed_picture.h): read many times faster than a PNG.
  static constexpr const char* kAtlasFile = "textures/CubesSpritesImage.pixels";
  // The face-down look; without it face-down cubes draw the renderer's plain card.
  static constexpr const char* kHiddenCubeFile = "textures/HiddenCube.png";
  static constexpr const char* kInterfaceSheetFile = "textures/Interface.json";
  static constexpr const char* kIconFile = "icons/hicolor/256x256/apps/lumarith.png";
  static constexpr const char* kSoundsFolder = "sounds";
  // The atlas's width; its height is a tile row per family.
  static constexpr int kAtlasSize = CubeAtlas::kPixels;

  GameMedia();
  ~GameMedia();
  GameMedia(const GameMedia&) = delete;
  GameMedia& operator=(const GameMedia&) = delete;

  // What the stand-in atlas needs to know of a family.
  struct FamilyLook {
    glm::vec3 qualityColor{1.0f};
    int members = 0;
  };

  // Each missing or broken file is one clear line in the log.
  // Before the scene is built, so that its sound manager starts with the real clips.
  void LoadSounds(const std::filesystem::path& assets);
  // Before the window opens: starts reading the interface sheet and its picture on a thread of
  // their own, so that decoding it overlaps the GL driver's loading. LoadPictures reads them
  // itself when this was not called.
  void StartReadingInterface(const std::filesystem::path& assets);
  // After the scene is built: registers the interface sheet (every screen draws from it, so it is
  // in place before the first frame) and starts reading the pictures.
  void LoadPictures(const std::filesystem::path& assets, engine::sdl::WindowRuntime& runtime);
  // Puts the pictures in place now, waiting for them if need be.
  void FinishPictures();
  // Reads the pictures and puts them in place at once, on this thread, for a scene without a
  // window: nothing is uploaded and no icon is set.
  void LoadPicturesNow(const std::filesystem::path& assets);
  // Once a frame, on the main thread.
  void Update();
  void Close();

  // The picture files the game draws with, each checked to be a regular file that starts as a
  // PNG, or as packed pixels for the atlas (the interface sheet: its description and its
  // picture), without decoding them: the
  // pictures are read later on a thread of their own. Each problem is one entry, for the
  // start-up content check, so that a scripted or counted run fails on a missing picture (a
  // missing interface picture hides buttons).
  static std::vector<ContentProblem> CheckPictures(const std::filesystem::path& assets);

  // The stand-in atlas: each design's cell backed by its family's quality colour, with a mark of
  // its own (a colour and a pattern of dots) so that pairs can still be told apart. A row per
  // family, as the real atlas has.
  static std::shared_ptr<engine::Texture> MakeStandInAtlas(const std::vector<FamilyLook>& looks);
  static std::vector<FamilyLook> LooksOf(const CubesCollection& catalogue);

 private:
  struct Pictures {
    std::shared_ptr<engine::Texture> atlas;
    std::shared_ptr<engine::Texture> hiddenCube;
    std::shared_ptr<engine::Texture> particleAtlas;
    std::shared_ptr<engine::Texture> icon;
    std::vector<std::string> warnings;
  };
  static Pictures ReadPictures(const std::filesystem::path& assets,
                               const std::vector<FamilyLook>& looks);
  void PutInPlace(Pictures pictures);

  struct Sound;
  std::unique_ptr<Sound> sound_;
  engine::sdl::WindowRuntime* runtime_ = nullptr;
  std::future<Pictures> pictures_;
  std::future<engine::ReadSheet> interfaceSheet_;
};
