#include "app/game_media.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/sdl/window_runtime.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/png_file.h"
#include "engine/render/texture.h"
#include "engine/render/texture_library.h"
#include "engine/resources/resources.h"
#include "game/block/cube_atlas.h"
#include "game/block/cubes_collection.h"
#include "game/block/uv_mapper.h"
#include "game/settings/sound_settings.h"

#if __has_include("engine/backend/sdl/sdl_audio.h")
#include "engine/backend/sdl/sdl_audio.h"
#define LUMARITH_HAS_SDL_AUDIO 1
#endif

namespace {

constexpr int kCellSize = GameMedia::kAtlasSize / CubeAtlas::kColumns;

engine::Color32 ToColor(glm::vec3 c) {
  const glm::vec3 v = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
  return {static_cast<std::uint8_t>(v.r), static_cast<std::uint8_t>(v.g),
          static_cast<std::uint8_t>(v.b), 255};
}

glm::vec3 Hue(float h) {
  const glm::vec3 k = glm::abs(glm::fract(glm::vec3(h) + glm::vec3(0, 2, 1) / 3.0f) * 6.0f - 3.0f);
  return glm::clamp(k - 1.0f, 0.0f, 1.0f);
}

// One cell: the family's colour as a frame, a rounded disc in the design's own colour and its
// number as dots on a 2x2 grid of quarters, so no two designs of a family look alike.
void PaintCell(engine::Texture& atlas, int cell, glm::vec3 backing, int member) {
  const int x0 = (cell % CubeAtlas::kColumns) * kCellSize;
  const int y0 = GameMedia::kAtlasSize - kCellSize - (cell / CubeAtlas::kColumns) * kCellSize;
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

}  // namespace

struct GameMedia::Sound {
#ifdef LUMARITH_HAS_SDL_AUDIO
  engine::sdl::SdlAudio audio;
  bool open = false;
#endif
};

GameMedia::GameMedia() : sound_(std::make_unique<Sound>()) {}
GameMedia::~GameMedia() {
  Close();
}

std::shared_ptr<engine::Texture> GameMedia::MakeStandInAtlas(const CubesCollection& catalogue) {
  auto atlas =
      std::make_shared<engine::Texture>(UVMapper::kAtlasTextureName, kAtlasSize, kAtlasSize);
  const int families = std::min(static_cast<int>(catalogue.families.size()), CubeAtlas::kRows);
  for (int f = 0; f < families; ++f) {
    const Family& family = catalogue.families[static_cast<std::size_t>(f)];
    const int members = std::min(static_cast<int>(family.members.size()), Family::kSlotsPerFamily);
    for (int m = 0; m < members; ++m)
      PaintCell(*atlas, f * Family::kSlotsPerFamily + m, glm::vec3(family.qualityColor), m);
  }
  atlas->Apply();
  return atlas;
}

void GameMedia::LoadPictures(const std::filesystem::path& assets,
                             engine::sdl::WindowRuntime& runtime) {
  std::string error;
  std::shared_ptr<engine::Texture> atlas =
      engine::LoadPng(assets / kAtlasFile, UVMapper::kAtlasTextureName, &error);
  if (!atlas) {
    engine::Log::Warning("The design atlas is missing (" + error +
                         "); the cubes show plain stand-in pictures");
    if (const CubesCollection* catalogue = CubesCollection::Instance())
      atlas = MakeStandInAtlas(*catalogue);
  }
  if (atlas) {
    engine::TextureLibrary::Register(atlas);
    if (UVMapper* mapper = UVMapper::Instance())
      mapper->cubesAtlasMaterial()->SetMainTexture(atlas);
    // Uploaded now, not in the first frame that shows a cube.
    runtime.scene().textures().Get(atlas);
  }

  if (std::shared_ptr<engine::Texture> icon = engine::LoadPng(assets / kIconFile, "Icon", &error))
    runtime.window().SetIcon(*icon);
  else
    engine::Log::Warning("The window icon is missing: " + error);
}

void GameMedia::LoadSounds(const std::filesystem::path& assets) {
#ifdef LUMARITH_HAS_SDL_AUDIO
  std::string error;
  if (!sound_->audio.Open(&error)) {
    engine::Log::Warning("No sound: " + error + "; the game runs on silent");
    return;
  }
  sound_->open = true;
  engine::Resources::SetRoot(assets);
  const auto settings = engine::Resources::Load<Velmor::Sound::SoundSettings>(
      Velmor::Sound::SoundSettings::kAssetName);
  if (!settings) return;
  std::vector<std::string> names = settings->clips;
  for (const std::string* extra :
       {&settings->defaultUIButtonClip, &settings->musicSourceTemplate.clip,
        &settings->sfxSourceTemplate.clip})
    if (!extra->empty()) names.push_back(*extra);
  const int loaded = sound_->audio.LoadClips(assets / kSoundsFolder, names);
  engine::Log::Info("Sound: " + std::to_string(loaded) + " of " + std::to_string(names.size()) +
                    " clips loaded");
#else
  (void)assets;
  engine::Log::Info("Sound is not part of this build yet; the game runs on silent");
#endif
}

void GameMedia::Update() {
#ifdef LUMARITH_HAS_SDL_AUDIO
  if (sound_->open) sound_->audio.Update();
#endif
}

void GameMedia::Close() {
#ifdef LUMARITH_HAS_SDL_AUDIO
  if (sound_ && sound_->open) sound_->audio.Close();
  if (sound_) sound_->open = false;
#endif
}
