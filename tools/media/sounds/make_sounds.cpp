// lumarith_make_sounds OUTPUT_FOLDER [ASSETS_FOLDER]
//
// Writes a sound for every clip the sound settings (ASSETS_FOLDER/**/Sound Settings.json) name:
// effects as 16-bit mono WAV at 44.1 kHz, the music as Ogg Vorbis. Each sound is brought to its
// loudness with its peaks at or below -1 dBFS, and a table of lengths and levels is printed.
// The same program writes the same files on every run.
//
// Fails (exit 1) when a clip the settings name has no recipe, or a file cannot be written.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/json/json.h"
#include "game/settings/sound_settings.h"
#include "tools/media/sounds/audio_files.h"
#include "tools/media/sounds/loudness.h"
#include "tools/media/sounds/sound_recipes.h"

namespace {

// Peaks stay under -1 dBFS with room for rounding to 16 bits and for the music's encoder.
constexpr float kCeilingDb = -1.3f;
constexpr float kMusicQuality = 0.2f;
// Where an effect's tail ends, under its peak.
constexpr float kTailDb = -40.0f;

std::filesystem::path FindSoundSettings(const std::filesystem::path& assets) {
  std::error_code ignored;
  for (auto it = std::filesystem::recursive_directory_iterator(assets, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
    if (it->path().filename() == "Sound Settings.json") return it->path();
  return {};
}

// Brings `samples` to `recipe`'s loudness, or as near as the ceiling allows.
void Level(sounds::Samples& samples, const sounds::Recipe& recipe) {
  const sounds::Loudness now = sounds::Measure(samples);
  const float measured =
      recipe.kind == sounds::Recipe::Kind::Music ? now.integrated : now.momentaryMax;
  const float gainDb = std::min(recipe.targetLufs - measured, kCeilingDb - now.peakDb);
  sounds::Scale(samples, std::pow(10.0f, gainDb / 20.0f));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [ASSETS_FOLDER]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path output = argv[1];
  const std::filesystem::path assets = argc == 3 ? argv[2] : LUMARITH_ASSETS_DIR;
  const std::filesystem::path settingsPath = FindSoundSettings(assets);
  if (settingsPath.empty()) {
    std::fprintf(stderr, "no Sound Settings.json under %s\n", assets.c_str());
    return 1;
  }
  std::ifstream in(settingsPath);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Velmor::Sound::SoundSettings settings;
  try {
    settings = engine::Json::Read<Velmor::Sound::SoundSettings>(text);
  } catch (const engine::JsonError& e) {
    std::fprintf(stderr, "%s: %s\n", settingsPath.c_str(), e.what());
    return 1;
  }

  std::error_code made;
  std::filesystem::create_directories(output, made);
  bool ok = true;
  std::printf("%-30s %-5s %7s %7s %7s %7s  %s\n", "clip", "file", "seconds", "peak", "rms", "LUFS",
              "plays for");
  for (const std::string& name : settings.AllClipNames()) {
    const sounds::Recipe* recipe = sounds::FindRecipe(name);
    if (!recipe) {
      std::fprintf(stderr, "no recipe makes the clip '%s' the sound settings name\n", name.c_str());
      ok = false;
      continue;
    }
    sounds::Samples samples = recipe->render();
    const bool music = recipe->kind == sounds::Recipe::Kind::Music;
    if (!music && !sounds::TrimTail(samples, kTailDb, 0.02))
      std::fprintf(stderr, "warning: '%s' is cut off while it still sounds\n", name.c_str());
    Level(samples, *recipe);
    const std::filesystem::path file = output / (name + (music ? ".ogg" : ".wav"));
    std::string error;
    const bool written = music ? sounds::WriteOggVorbis(file, samples, kMusicQuality, name, &error)
                               : sounds::WriteWav(file, samples, &error);
    if (!written) {
      std::fprintf(stderr, "%s\n", error.c_str());
      ok = false;
      continue;
    }
    const sounds::Loudness level = sounds::Measure(samples);
    std::printf("%-30s %-5s %7.3f %7.2f %7.2f %7.2f  %s\n", name.c_str(), music ? "ogg" : "wav",
                double(samples.size()) / sounds::kRate, double(level.peakDb), double(level.rmsDb),
                double(music ? level.integrated : level.momentaryMax), recipe->plays);
  }
  return ok ? 0 : 1;
}
