#include "app/game_media.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/gl_texture_cache.h"
#include "engine/backend/sdl/window_runtime.h"
#include "engine/core/log.h"
#include "engine/core/regular_file.h"
#include "engine/input/pointer_input.h"
#include "engine/render/material.h"
#include "engine/render/packed_picture.h"
#include "engine/render/png_file.h"
#include "engine/render/texture.h"
#include "engine/render/texture_library.h"
#include "engine/resources/resources.h"
#include "engine/ui/sprite_sheet.h"
#include "game/block/cube_atlas.h"
#include "game/block/cubes_collection.h"
#include "game/block/uv_mapper.h"
#include "game/rules/game.h"
#include "game/screens/game_ui.h"
#include "game/screens/menu/main_menu_ui.h"
#include "game/screens/play/cube_particles_manager.h"
#include "game/screens/ui_manager.h"
#include "game/settings/sound_settings.h"

#if __has_include("engine/backend/sdl/sdl_audio.h")
#include "engine/backend/sdl/sdl_audio.h"
// Set only when the audio header is in the tree; without it the sound code compiles down to a log
// line.
#define LUMARITH_HAS_SDL_AUDIO 1
#endif

namespace {

constexpr int kCellSize = CubeAtlas::kTilePixels;
// The particles' copy of the atlas: 32-pixel tiles are plenty to pick colours from.
constexpr int kParticleAtlasFactor = 4;

engine::Color32 ToColor(glm::vec3 c) {
  // The cast cuts off decimals, so the added half rounds to the nearest step: 0.5 becomes 128.
  // Full intensity gives 255.5, which still cuts to 255.
  const glm::vec3 v = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
  return {static_cast<std::uint8_t>(v.r), static_cast<std::uint8_t>(v.g),
          static_cast<std::uint8_t>(v.b), 255};
}

// A fully saturated colour from a position on the colour wheel, where 0 to 1 is one turn: 0 gives
// (1, 0, 0), red, and a third gives green.
glm::vec3 Hue(float h) {
  const glm::vec3 k = glm::abs(glm::fract(glm::vec3(h) + glm::vec3(0, 2, 1) / 3.0f) * 6.0f - 3.0f);
  return glm::clamp(k - 1.0f, 0.0f, 1.0f);
}

// One cell: the family's colour as a frame, a rounded disc in the design's own colour and its
// number as dots on a 2x2 grid of quarters, so no two designs of a family look alike.
void PaintCell(engine::Texture& atlas, int cell, glm::vec3 backing, int member) {
  const int x0 = (cell % CubeAtlas::kColumns) * kCellSize;
  const int y0 = atlas.height() - kCellSize - (cell / CubeAtlas::kColumns) * kCellSize;
  const glm::vec3 mark = glm::mix(Hue(static_cast<float>(member) / 16.0f), glm::vec3(1), 0.15f);
  const glm::vec3 dark = mark * 0.35f;
  for (int y = 0; y < kCellSize; ++y) {
    for (int x = 0; x < kCellSize; ++x) {
      const glm::vec2 p = (glm::vec2(x, y) + 0.5f) / static_cast<float>(kCellSize) - 0.5f;
      glm::vec3 color = backing;
      if (glm::length(p) < 0.36f) {
        color = mark;
        const glm::ivec2 quarter = glm::ivec2(p.x > 0 ? 1 : 0, p.y > 0 ? 0 : 1);
        const int bit = quarter.y * 2 + quarter.x;
        const glm::vec2 dotCenter =
            glm::vec2(quarter.x ? 0.13f : -0.13f, quarter.y ? -0.13f : 0.13f);
        if ((member >> bit & 1) && glm::length(p - dotCenter) < 0.07f) color = dark;
      }
      atlas.SetPixel(x0 + x, y0 + y, ToColor(color));
    }
  }
}

// A picture `factor` times smaller each way, each pixel the mean of those it stands for.
std::shared_ptr<engine::Texture> Downsampled(const engine::Texture& picture, int factor) {
  const int w = std::max(picture.width() / factor, 1);
  const int h = std::max(picture.height() / factor, 1);
  auto small = std::make_shared<engine::Texture>(picture.name() + " (small)", w, h);
  const auto& from = picture.pixels();
  std::span<engine::Color32> to = small->writablePixels();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Summed in wide integers, because a factor of 4 adds 16 pixels, up to 4080 a channel, far
      // beyond a byte.
      glm::uvec4 sum(0);
      for (int dy = 0; dy < factor; ++dy) {
        for (int dx = 0; dx < factor; ++dx) {
          const engine::Color32 c =
              from[static_cast<std::size_t>(y * factor + dy) * picture.width() + x * factor + dx];
          sum += glm::uvec4(c.r, c.g, c.b, c.a);
        }
      }
      const glm::uvec4 mean = sum / static_cast<unsigned>(factor * factor);
      to[static_cast<std::size_t>(y) * w + x] = {
          static_cast<std::uint8_t>(mean.r), static_cast<std::uint8_t>(mean.g),
          static_cast<std::uint8_t>(mean.b), static_cast<std::uint8_t>(mean.a)};
    }
  }
  small->Apply();
  return small;
}

}  // namespace

struct GameMedia::Sound {
#ifdef LUMARITH_HAS_SDL_AUDIO
  engine::sdl::SdlAudio audio;
  bool open = false;
  std::future<std::shared_ptr<engine::sdl::SdlAudio::Opening>> opening;

  void Finish() {
    std::string error;
    open = audio.FinishOpening(opening.get(), &error);
    if (!open) engine::Log::Warning("No sound: " + error + "; the game runs on silent");
  }
#endif
};

GameMedia::GameMedia() : sound_(std::make_unique<Sound>()) {}
GameMedia::~GameMedia() {
  Close();
}

// Copies out just the colour and the member count, so the loading thread never has to touch the
// catalogue.
std::vector<GameMedia::FamilyLook> GameMedia::LooksOf(const CubesCollection& catalogue) {
  std::vector<FamilyLook> looks;
  for (const Family& family : catalogue.families)
    looks.push_back({glm::vec3(family.qualityColor), static_cast<int>(family.members.size())});
  return looks;
}

std::shared_ptr<engine::Texture> GameMedia::MakeStandInAtlas(const std::vector<FamilyLook>& looks) {
  const int rows = CubeAtlas::RowsFor(static_cast<int>(looks.size()));
  auto atlas =
      std::make_shared<engine::Texture>(UVMapper::kAtlasTextureName, kAtlasSize, rows * kCellSize);
  const int families = std::min(static_cast<int>(looks.size()), rows);
  for (int f = 0; f < families; ++f) {
    const FamilyLook& look = looks[static_cast<std::size_t>(f)];
    const int members = std::min(look.members, Family::kSlotsPerFamily);
    for (int m = 0; m < members; ++m)
      PaintCell(*atlas, f * Family::kSlotsPerFamily + m, look.qualityColor, m);
  }
  atlas->Apply();
  return atlas;
}

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

// Empty when `path` is a regular file that begins with `signature`, else what is wrong.
static std::string WhyNotAPicture(const std::filesystem::path& path, std::string_view signature,
                                  const char* kind) {
  int fd = -1;
  std::string why;
  switch (engine::RegularFile::OpenForReading(path, fd, why)) {
    case engine::RegularFile::Outcome::Missing:
      return "is missing";
    case engine::RegularFile::Outcome::Refused:
      return why;
    case engine::RegularFile::Outcome::Opened:
      break;
  }
  char start[8] = {};
  const ssize_t got = ::read(fd, start, sizeof start);
  ::close(fd);
  if (got != static_cast<ssize_t>(signature.size()) ||
      std::string_view(start, signature.size()) != signature)
    return std::string("is not ") + kind;
  return {};
}

std::vector<ContentProblem> GameMedia::CheckPictures(const std::filesystem::path& assets) {
  std::vector<ContentProblem> problems;
  auto check = [&](const std::filesystem::path& relative,
                   std::string_view signature = kPngSignature, const char* kind = "a PNG picture") {
    if (std::string why = WhyNotAPicture(assets / relative, signature, kind); !why.empty())
      problems.push_back({relative.generic_string(), "", std::move(why)});
  };
  check(kAtlasFile, engine::kPackedPictureSignature, "a packed picture");
  check(kHiddenCubeFile);
  check(kIconFile);
  std::string why;
  const std::optional<engine::SpriteSheet> sheet =
      engine::SpriteSheet::Load(assets / kInterfaceSheetFile, &why);
  if (!sheet) {
    problems.push_back({kInterfaceSheetFile, "", "does not read: " + why});
  } else {
    check(std::filesystem::path(kInterfaceSheetFile).parent_path() /
          (sheet->textureName() + ".png"));
  }
  return problems;
}

// On the loading thread: touches nothing but its own textures, and leaves logging to the main
// thread.
GameMedia::Pictures GameMedia::ReadPictures(const std::filesystem::path& assets) {
  Pictures pictures;
  std::string error;
  pictures.hiddenCube =
      engine::LoadPng(assets / kHiddenCubeFile, UVMapper::kHiddenTextureName, &error);
  if (!pictures.hiddenCube)
    pictures.warnings.push_back("The face-down look is missing (" + error +
                                "); face-down cubes show a plain card");
  pictures.icon = engine::LoadPng(assets / kIconFile, "Icon", &error);
  if (!pictures.icon) pictures.warnings.push_back("The window icon is missing: " + error);
  return pictures;
}

// On the loading thread, as ReadPictures.
GameMedia::AtlasPictures GameMedia::ReadAtlas(const std::filesystem::path& assets,
                                              const std::vector<FamilyLook>& looks) {
  AtlasPictures pictures;
  std::string error;
  pictures.atlas =
      engine::LoadPackedPicture(assets / kAtlasFile, UVMapper::kAtlasTextureName, &error);
  // The cubes' texture coordinates count a tile row per family: an atlas of other rows (or of
  // tiles that are not square) would show every cube another design's picture.
  const int rows = CubeAtlas::RowsFor(static_cast<int>(looks.size()));
  if (pictures.atlas &&
      (pictures.atlas->width() % CubeAtlas::kColumns != 0 ||
       pictures.atlas->height() * CubeAtlas::kColumns != pictures.atlas->width() * rows)) {
    error = (assets / kAtlasFile).string() + " is " + std::to_string(pictures.atlas->width()) +
            "x" + std::to_string(pictures.atlas->height()) + " pixels, not " +
            std::to_string(rows) + " rows of 16 square tiles, one row per family";
    pictures.atlas.reset();
  }
  if (!pictures.atlas) {
    pictures.warnings.push_back("The design atlas is missing (" + error +
                                "); the cubes show plain stand-in pictures");
    pictures.atlas = MakeStandInAtlas(looks);
  }
  pictures.particleAtlas = Downsampled(*pictures.atlas, kParticleAtlasFactor);
  return pictures;
}

void GameMedia::StartReadingInterface(const std::filesystem::path& assets) {
  interfaceSheet_ = std::async(std::launch::async, [path = assets / kInterfaceSheetFile] {
    return engine::ReadSpriteSheet(path, engine::SheetTexture::LoadToDrawOnly);
  });
}

void GameMedia::LoadPictures(const std::filesystem::path& assets,
                             engine::sdl::WindowRuntime& runtime) {
  runtime_ = &runtime;
  assets_ = assets;
  // The interface sheet is small and every screen draws from it: it is in place before the first
  // frame, while the rest comes from the loading thread.
  engine::ReadSheet sheet = interfaceSheet_.valid()
                                ? interfaceSheet_.get()
                                : engine::ReadSpriteSheet(assets / kInterfaceSheetFile,
                                                          engine::SheetTexture::LoadToDrawOnly);
  std::string error;
  if (!engine::RegisterSpriteSheet(std::move(sheet), engine::SheetTexture::LoadToDrawOnly, &error))
    engine::Log::Warning("The interface art cannot be read; screens draw plain shapes: " + error);
  const CubesCollection* catalogue = CubesCollection::Instance();
  UploadAtlasKind(catalogue ? catalogue->atlasRows() : CubeAtlas::RowsFor(0));
  pictures_ = std::async(std::launch::async, [assets] { return ReadPictures(assets); });
}

void GameMedia::UploadAtlasKind(int rows) {
  // Halved while both sides stay large enough for mipmaps: halving keeps a side a power of two
  // or not one, as the atlas's.
  int width = CubeAtlas::kPixels;
  int height = rows * CubeAtlas::kTilePixels;
  while (width % 2 == 0 && height % 2 == 0 &&
         std::min(width, height) / 2 >= engine::sdl::GlTextureCache::kMipmapSize) {
    width /= 2;
    height /= 2;
  }
  atlasKind_ = std::make_shared<engine::Texture>("Atlas kind", width, height);
  atlasKind_->SetReadable(false);
  runtime_->scene().textures().Get(atlasKind_);
}

void GameMedia::LoadPicturesNow(const std::filesystem::path& assets) {
  PutInPlace(ReadPictures(assets));
  const CubesCollection* catalogue = CubesCollection::Instance();
  PutAtlasInPlace(ReadAtlas(assets, catalogue ? LooksOf(*catalogue) : std::vector<FamilyLook>{}));
}

void GameMedia::FinishPictures() {
  if (pictures_.valid()) PutInPlace(pictures_.get());
  if (!runtime_ || atlasInPlace_) return;
  if (!atlas_.valid()) StartReadingAtlas();
  PutAtlasInPlace(TakeAtlas());
}

void GameMedia::StartReadingAtlas() {
  const CubesCollection* catalogue = CubesCollection::Instance();
  atlasLooks_ = catalogue ? LooksOf(*catalogue) : std::vector<FamilyLook>{};
  std::string why;
  if (!uploader_.Start(runtime_->window().handle(), runtime_->window().context(), &why)) {
    engine::Log::Info("The design atlas is uploaded on the main thread: " + why);
    atlas_ = std::async(std::launch::async, [assets = assets_, looks = atlasLooks_] {
      return ReadAtlas(assets, looks);
    });
    return;
  }
  auto promise = std::make_shared<std::promise<AtlasPictures>>();
  atlas_ = promise->get_future();
  uploader_.Post([promise, assets = assets_, looks = atlasLooks_] {
    AtlasPictures pictures = ReadAtlas(assets, looks);
    pictures.uploaded = engine::sdl::GlTextureCache::UploadElsewhere(*pictures.atlas);
    promise->set_value(std::move(pictures));
  });
}

GameMedia::AtlasPictures GameMedia::TakeAtlas() {
  try {
    return atlas_.get();
  } catch (const std::future_error&) {
    // The worker ended without doing it (its context would not become current).
    engine::Log::Warning("The design atlas's worker gave up; it is read on the main thread");
    return ReadAtlas(assets_, atlasLooks_);
  }
}

namespace {

// Whether anything but the main menu is up: a game, or another screen or window (the game
// choice, the compendium, the chest...), any of which may show designs.
bool BeyondTheMainMenu() {
  if (Game::current()) return true;
  for (const engine::Ref<GameUI>& ui : UIManager::UIsList())
    if (ui && ui.Get() != MainMenuUI::Instance() && ui->IsShown()) return true;
  return false;
}

// Whether the player may be on the way out of the main menu: another state is asked for, or a
// press is held (a tap leaves at its release, a frame or more later).
bool LeavingTheMainMenu() {
  if (UIManager::state() != UIManager::State::mainMenu) return true;
  for (int id = 0; id < engine::PointerInput::kMaxPointers; ++id)
    if (engine::PointerInput::IsHeld(id)) return true;
  return false;
}

}  // namespace

void GameMedia::FollowTheAtlas() {
  if (!runtime_) return;
  if (atlasInPlace_) {
    // A frame after its work, not in the same one: the worker's context goes, with the memory
    // the driver keeps for it.
    if (uploader_.running()) uploader_.Stop();
    return;
  }
  const bool shown = BeyondTheMainMenu();
  if (!atlas_.valid()) {
    if (!shown && !LeavingTheMainMenu()) return;
    StartReadingAtlas();
  }
  if (shown || atlas_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    PutAtlasInPlace(TakeAtlas());
}

void GameMedia::PutInPlace(Pictures pictures) {
  for (const std::string& warning : pictures.warnings) engine::Log::Warning(warning);
  if (pictures.icon && runtime_) runtime_->window().SetIcon(*pictures.icon);
  if (std::shared_ptr<engine::Texture>& hidden = pictures.hiddenCube) {
    hidden->SetReadable(false);
    engine::TextureLibrary::Register(hidden);
    if (UVMapper* mapper = UVMapper::Instance())
      mapper->hiddenCubeMaterial()->SetMainTexture(hidden);
    if (runtime_) runtime_->scene().textures().Get(hidden);
  }
}

void GameMedia::PutAtlasInPlace(AtlasPictures pictures) {
  for (const std::string& warning : pictures.warnings) engine::Log::Warning(warning);
  std::shared_ptr<engine::Texture>& atlas = pictures.atlas;
  if (!atlas) return;
  atlasInPlace_ = true;
  // The bursts of removed cubes read their colours from the small copy; the full atlas lives
  // only in the GL once uploaded.
  if (CubeParticlesManager* particles = CubeParticlesManager::Instance()) {
    particles->atlasTexture = pictures.particleAtlas;
    particles->atlasSize = pictures.particleAtlas->width();
    particles->atlasHeight = pictures.particleAtlas->height();
    particles->tileSize = particles->atlasSize / CubeAtlas::kColumns;
  }
  atlas->SetReadable(false);
  engine::TextureLibrary::Register(atlas);
  if (UVMapper* mapper = UVMapper::Instance()) mapper->cubesAtlasMaterial()->SetMainTexture(atlas);
  // Uploaded now, not in the first frame that shows a cube; its memory copy goes with it.
  if (runtime_ && pictures.uploaded)
    runtime_->scene().textures().Adopt(atlas, pictures.uploaded);
  else if (runtime_)
    runtime_->scene().textures().Get(atlas);
  // Its kind is warmed up; the 3D view lets its copy go.
  atlasKind_.reset();
}

void GameMedia::LoadSounds(const std::filesystem::path& assets, bool deviceLater) {
#ifdef LUMARITH_HAS_SDL_AUDIO
  if (deviceLater) {
    sound_->audio.OpenLater();
  } else {
    std::string error;
    if (!sound_->audio.Open(&error)) {
      engine::Log::Warning("No sound: " + error + "; the game runs on silent");
      return;
    }
    sound_->open = true;
  }
  engine::Resources::SetRoot(assets);
  const auto settings = engine::Resources::Load<Velmor::Sound::SoundSettings>(
      Velmor::Sound::SoundSettings::kAssetName);
  if (!settings) return;
  // It says itself how many loaded, and which could not.
  sound_->audio.LoadClips(assets / kSoundsFolder, settings->AllClipNames());
#else
  (void)assets;
  (void)deviceLater;
  engine::Log::Info("Sound is not part of this build yet; the game runs on silent");
#endif
}

void GameMedia::OpenSoundDevice() {
#ifdef LUMARITH_HAS_SDL_AUDIO
  if (!sound_->audio.waitingForDevice() || sound_->opening.valid()) return;
  sound_->opening = sound_->audio.OpenDeviceElsewhere();
#endif
}

void GameMedia::Update() {
  // Cubes never show without their pictures: a game started early waits for them.
  if (pictures_.valid() &&
      (Game::current() || pictures_.wait_for(std::chrono::seconds(0)) == std::future_status::ready))
    PutInPlace(pictures_.get());
#ifdef LUMARITH_HAS_SDL_AUDIO
  if (sound_->opening.valid() &&
      sound_->opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    sound_->Finish();
  if (sound_->open) sound_->audio.Update();
#endif
}

void GameMedia::AfterTick() {
  FollowTheAtlas();
}

void GameMedia::Close() {
  if (pictures_.valid()) pictures_.wait();
  // A job not yet begun is dropped, and its promise with it: the wait ends either way.
  uploader_.Stop();
  if (atlas_.valid()) atlas_.wait();
#ifdef LUMARITH_HAS_SDL_AUDIO
  // A device still opening is waited for, so that it closes as one that opened.
  if (sound_ && sound_->opening.valid()) sound_->Finish();
  if (sound_) sound_->audio.Close();
  if (sound_) sound_->open = false;
#endif
}
