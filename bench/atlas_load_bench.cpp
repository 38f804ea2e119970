// The design atlas from its file to the GL, as the game takes it at start: read and unpacked
// (on the loading thread) and uploaded with its mipmaps (on the main thread), on an offscreen
// context (under Xvfb, Mesa's software renderer). `packed` is the shipped file; `png` is the
// same art as the square PNG the atlas once was (its nine rows on top, seven empty ones below),
// made at set-up, for the ratio. `ms/read` and `ms/upload` split each iteration's CPU time.
//
// Measured at the change to packed pixels (Release, Xvfb + llvmpipe, pinned to three cores;
// instructions counted by callgrind): read 29 M instructions, 3.6 ms (the PNG: 458 M, 61-75 ms);
// upload with mipmaps 23 M, 2.5-2.9 ms (the square PNG's, with the old halving: 124 M).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/sdl/gl_texture_cache.h"
#include "engine/backend/sdl/testing/offscreen_context.h"
#include "engine/render/packed_picture.h"
#include "engine/render/png_file.h"
#include "engine/testing/temp_folder.h"

namespace {

enum class Form { Packed, Png };

const std::filesystem::path kShipped =
    std::filesystem::path(LUMARITH_ASSETS_DIR) / "textures" / "CubesSpritesImage.pixels";

double CpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

std::shared_ptr<engine::Texture> Read(Form form, const std::filesystem::path& path) {
  return form == Form::Packed ? engine::LoadPackedPicture(path, "atlas")
                              : engine::LoadPng(path, "atlas");
}

void RunAtlasLoad(benchmark::State& state, Form form) {
  std::string error;
  const auto shipped = engine::LoadPackedPicture(kShipped, "atlas", &error);
  if (!shipped) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::TempFolder folder("lumarith-atlas-bench");
  std::filesystem::path path = kShipped;
  if (form == Form::Png) {
    engine::Texture square("atlas", shipped->width(), shipped->width());
    const int below = square.height() - shipped->height();
    for (int y = 0; y < shipped->height(); ++y)
      for (int x = 0; x < shipped->width(); ++x)
        square.SetPixel(x, y + below, shipped->GetPixel(x, y));
    path = folder.path() / "atlas.png";
    if (!engine::SavePng(path, square, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  engine::sdl::testing::OffscreenContext context;
  if (!context.Open(64, 64, &error)) {
    state.SkipWithError(("no GL context (run under xvfb-run): " + error).c_str());
    return;
  }
  engine::sdl::GlTextureCache cache;
  double reading = 0, uploading = 0;
  for (auto _ : state) {
    const double start = CpuMilliseconds();
    std::shared_ptr<engine::Texture> atlas = Read(form, path);
    const double read = CpuMilliseconds();
    // As the game does: the memory copy goes once the GL has its own.
    atlas->SetReadable(false);
    benchmark::DoNotOptimize(cache.Get(atlas));
    glFinish();
    uploading += CpuMilliseconds() - read;
    reading += read - start;
    atlas.reset();
    cache.ForgetUnused();
  }
  state.counters["ms/read"] = reading / static_cast<double>(state.iterations());
  state.counters["ms/upload"] = uploading / static_cast<double>(state.iterations());
  state.counters["file MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

void BM_AtlasReadAndUpload_packed(benchmark::State& state) {
  RunAtlasLoad(state, Form::Packed);
}
void BM_AtlasReadAndUpload_png(benchmark::State& state) {
  RunAtlasLoad(state, Form::Png);
}
BENCHMARK(BM_AtlasReadAndUpload_packed)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_AtlasReadAndUpload_png)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
