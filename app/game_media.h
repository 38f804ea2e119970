#pragma once
// The pictures and sounds the game's scene draws and plays, loaded from the content folder:
// the sound clips before the scene is built (the silent stand-ins stay when there is no sound
// device or no file); the face-down look and the window icon on a thread of their own while the
// first screen comes up, since that screen needs neither. The design atlas (12 MB in the GL with
// its mipmaps) is read and uploaded, by a worker with a GL context of its own, only once the
// player is on the way out of the main menu, which never shows a design: at a press on it, or
// as soon as anything else is asked for or shown (a plain
// stand-in atlas is made when its file is missing, so that the block is still there to play).
// Pictures are put in place on the main thread as soon as they are ready, and at once, waiting
// for them, in the frame that first shows them: no screen is ever drawn without its pictures.

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/shared_gl_worker.h"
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
  // Before the scene is built, so that its sound manager starts with the real clips. With
  // `deviceLater`, the clips are registered now, with their lengths from their files, and the
  // sound device opens (and decodes them) once OpenSoundDevice is called: its opening (tens of
  // milliseconds, more where no device answers) need not stand before the first frame.
  void LoadSounds(const std::filesystem::path& assets, bool deviceLater = false);
  // Once the first frame is shown: opens the sound device on a thread of its own; Update puts it
  // in place when it is open. Plays asked until then wait for it. Once; nothing without
  // LoadSounds(assets, true).
  void OpenSoundDevice();
  // Before the window opens: starts reading the interface sheet and its picture on a thread of
  // their own, so that decoding it overlaps the GL driver's loading. LoadPictures reads them
  // itself when this was not called.
  void StartReadingInterface(const std::filesystem::path& assets);
  // After the scene is built: registers the interface sheet (every screen draws from it, so it is
  // in place before the first frame) and starts reading the small pictures; the atlas waits for
  // the player to leave the main menu.
  void LoadPictures(const std::filesystem::path& assets, engine::sdl::WindowRuntime& runtime);
  // Puts every picture in place now, the atlas too, waiting for them if need be.
  void FinishPictures();
  // Reads the pictures and puts them in place at once, on this thread, for a scene without a
  // window: nothing is uploaded and no icon is set.
  void LoadPicturesNow(const std::filesystem::path& assets);
  // Once a frame, on the main thread, before the World ticks.
  void Update();
  // Once a frame after the World ticked, before the frame is drawn: a screen that tick opened
  // finds the atlas in place in its very first frame.
  void AfterTick();
  // Whether the design atlas is registered (and, with a window, uploaded).
  bool atlasInPlace() const { return atlasInPlace_; }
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
    std::shared_ptr<engine::Texture> hiddenCube;
    std::shared_ptr<engine::Texture> icon;
    std::vector<std::string> warnings;
  };
  struct AtlasPictures {
    std::shared_ptr<engine::Texture> atlas;
    std::shared_ptr<engine::Texture> particleAtlas;
    std::vector<std::string> warnings;
    unsigned uploaded = 0;  // the atlas's GL name, when the uploader made it
  };
  static Pictures ReadPictures(const std::filesystem::path& assets);
  static AtlasPictures ReadAtlas(const std::filesystem::path& assets,
                                 const std::vector<FamilyLook>& looks);
  void PutInPlace(Pictures pictures);
  void PutAtlasInPlace(AtlasPictures pictures);
  // Reads and uploads the atlas on a worker with a GL context of its own, or, where no context
  // can be shared, reads it on a thread (and it is uploaded here as it is put in place).
  void StartReadingAtlas();
  // The atlas read (and uploaded), waiting for it if need be.
  AtlasPictures TakeAtlas();
  // Starts the atlas when the player may be leaving the main menu, and puts it in place once
  // read, or at once, waiting, when a screen that may draw it is up.
  void FollowTheAtlas();
  // A small texture of the atlas's kind (sides that are or are not powers of two as the atlas's
  // are, mipmaps), in the 3D view's cache from the start until the atlas comes: the shaders'
  // warm-up then compiles for it what the atlas's first use needs (a software driver compiles
  // its machine code for each such kind of texture).
  void UploadAtlasKind(int rows);

  struct Sound;
  std::unique_ptr<Sound> sound_;
  engine::sdl::WindowRuntime* runtime_ = nullptr;
  std::future<Pictures> pictures_;
  std::future<engine::ReadSheet> interfaceSheet_;
  std::filesystem::path assets_;
  std::future<AtlasPictures> atlas_;
  std::vector<FamilyLook> atlasLooks_;
  engine::sdl::SharedGlWorker uploader_;
  bool atlasInPlace_ = false;
  std::shared_ptr<engine::Texture> atlasKind_;
};
