#include "engine/backend/sdl/window_runtime.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "engine/app/screen.h"
#include "engine/backend/sdl/testing/ui_test_art.h"
#include "engine/core/user_data.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/testing/temp_folder.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::sdl {
namespace {

class WindowRuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UserData::SetFolder(folder_.path());
    const char* display = std::getenv("DISPLAY");
    // TearDown() still runs after a skip; Shutdown() then returns at once because nothing was
    // started.
    if (!display || !*display) GTEST_SKIP() << "no display to draw on (run under xvfb-run)";
    RuntimeOptions options;
    options.window.size = glm::ivec2(320, 240);
    options.window.hidden = true;
    options.window.rememberPlacement = false;
    options.multisamples = 0;
    options.fontsFolder = std::filesystem::path(LUMARITH_ASSETS_DIR) / "fonts";
    std::string error;
    ASSERT_TRUE(runtime.Start(options, &error)) << error;
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* panel = SceneObject::Create("Panel", canvas);
    panel->AddComponent<RectTransform>()->SetSizeDelta({100, 50});
    image = panel->AddComponent<Image>();
  }
  void TearDown() override {
    runtime.Shutdown();
    UserData::SetFolder({});
  }

  std::uint64_t DrawnAfter(int frames) {
    const std::uint64_t before = runtime.stats().framesDrawn;
    for (int i = 0; i < frames; ++i) runtime.RunFrame(world);
    return runtime.stats().framesDrawn - before;
  }

  // Lets the shaders made ready after the first frame finish: the worker's share, then this
  // context's compiles and unseen warm-ups, each of which draws a frame of its own even when
  // nothing moves. Until then a resting screen is still drawn now and then.
  void SettleWarmUps() {
    runtime.scene().WaitForElsewhere();
    runtime.ui().WaitForElsewhere();
    for (int settle = 0; settle < 120 && (DrawnAfter(1) != 0 || runtime.shaderWorkerRunning());
         ++settle) {
    }
  }

  TempFolder folder_{"lumarith-runtime"};
  // Members are destroyed in reverse order, so the runtime goes before the World it drew.
  World world;
  WindowRuntime runtime;
  Image* image = nullptr;
};

TEST_F(WindowRuntimeTest, NothingMovingIsNotRedrawnButAnyChangeIs) {
  // The first frames are drawn whatever happens, and each of the window system's first events
  // asks for one more; on a loaded machine those come some frames late.
  DrawnAfter(3);
  SettleWarmUps();
  const std::uint64_t ticks = runtime.stats().ticks;
  EXPECT_EQ(DrawnAfter(4), 0u);
  EXPECT_EQ(runtime.stats().ticks, ticks + 4);  // the World still ticks for its timers

  image->SetColor({1, 0, 0, 1});  // a change nothing announced
  EXPECT_EQ(DrawnAfter(3), 1u);

  Tweens::Fade(*image, 0.2f, 0.5f);  // something moving: every frame
  EXPECT_EQ(DrawnAfter(5), 5u);
}

// The first screen shows with only the shaders it draws; the rest are compiled and drawn first
// on the shader worker's context, then here one a frame (a frame compiling both would pay for
// both), and warmed up in a frame of their own, even on a screen where nothing moves, so that the
// frame of a first burst of particles or the first cubes with a new picture has nothing left to
// prepare.
TEST_F(WindowRuntimeTest, ShadersBeyondTheFirstScreenAreReadyBeforeTheirFirstUse) {
  EXPECT_EQ(runtime.scene().programsCompiled(), 1);  // the gradient behind every screen
  DrawnAfter(1);
  EXPECT_TRUE(runtime.shaderWorkerRunning());
  runtime.scene().WaitForElsewhere();
  EXPECT_EQ(runtime.scene().programsWarmedElsewhere(), 3);
  for (const int compiled : {2, 3, 4}) {
    EXPECT_EQ(DrawnAfter(1), 1u);  // nothing moves, but the compile has its frame
    EXPECT_EQ(runtime.scene().programsCompiled(), compiled);
  }
  EXPECT_EQ(DrawnAfter(1), 1u);  // and so does the warm-up
  EXPECT_GT(runtime.stats().scene.warmUps, 0);
  SettleWarmUps();

  // A picture put in place while the screen rests, once the worker has gone (its work done):
  // warmed up here, in a frame of its own.
  EXPECT_FALSE(runtime.shaderWorkerRunning());
  auto picture = std::make_shared<Texture>("Designs", 256, 256);
  runtime.scene().textures().Get(picture);
  EXPECT_EQ(DrawnAfter(1), 1u);
  EXPECT_EQ(runtime.stats().scene.warmUps, 1);
  for (int settle = 0; settle < 60 && DrawnAfter(1) != 0; ++settle) {
  }

  SceneObject::Create("Camera")->AddComponent<Camera>();
  SceneObject* cube = SceneObject::Create("Cube");
  cube->transform().SetPosition({0, 0, 4});
  cube->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreateCube("Cube"));
  auto material = std::make_shared<Material>("Designs");
  material->SetMainTexture(picture);
  cube->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  SceneObject* burst = SceneObject::Create("Burst");
  burst->transform().SetPosition({0, 0, 3});
  auto* particles = burst->AddComponent<ParticleSystem>();
  particles->SetDuration(0);
  particles->SetEmissionCount(20);
  burst->AddComponent<ParticleSystemRenderer>();
  particles->Play();
  const int compiled = runtime.scene().programsCompiled();
  EXPECT_EQ(DrawnAfter(1), 1u);
  EXPECT_EQ(runtime.stats().scene.cubes, 1);
  EXPECT_EQ(runtime.stats().scene.particles, 20);
  EXPECT_EQ(runtime.stats().scene.warmUps, 0);
  EXPECT_EQ(runtime.scene().programsCompiled(), compiled);
}

// While something moves, no frame compiles or warms a shader up: where the driver's cache cannot
// hand the machine code over, that costs a frame a tenth of a second, so it waits for a still
// moment (the menu's opening motion over).
TEST_F(WindowRuntimeTest, ShadersAreMadeReadyOnlyWhileNothingMoves) {
  Tweens::Fade(*image, 0.2f, 0.5f);  // half a second of motion
  DrawnAfter(1);
  runtime.scene().WaitForElsewhere();
  int moving = 0;
  for (int frame = 0; frame < 120; ++frame) {
    DrawnAfter(1);
    if (!Tweens::AnyPlaying()) break;  // its last frame was already still after the tick
    ++moving;
    EXPECT_EQ(runtime.scene().programsCompiled(), 1);
    EXPECT_EQ(runtime.stats().scene.warmUps, 0);
    EXPECT_EQ(runtime.ui().programsCompiled(), 1);
  }
  EXPECT_GT(moving, 0);
  EXPECT_FALSE(Tweens::AnyPlaying());
  DrawnAfter(3);
  EXPECT_EQ(runtime.scene().programsCompiled(), 4);
  for (int settle = 0; settle < 60 && DrawnAfter(1) != 0; ++settle) {
  }
  EXPECT_EQ(runtime.ui().programsCompiled(), 4);
}

// The interface's first screen draws with one shader, the one that samples both its textures;
// the three leaner ones are compiled and drawn first on the worker's context, then here one a
// frame, each in a frame of its own even where nothing moves, after the 3D view's.
TEST_F(WindowRuntimeTest, TheInterfacesLeanShadersAreMadeReadyHereOneAFrame) {
  EXPECT_EQ(runtime.ui().programsCompiled(), 1);
  DrawnAfter(1);
  EXPECT_TRUE(runtime.shaderWorkerRunning());
  runtime.ui().WaitForElsewhere();
  runtime.scene().WaitForElsewhere();
  for (int frame = 0; frame < 60 && runtime.ui().programsCompiled() < 4; ++frame) {
    const int compiled = runtime.ui().programsCompiled();
    const int scene = runtime.scene().programsCompiled();
    EXPECT_EQ(DrawnAfter(1), 1u);  // nothing moves, but the warm-up has its frame
    EXPECT_LE(runtime.ui().programsCompiled() + runtime.scene().programsCompiled(),
              compiled + scene + 1)
        << "one shader a frame";
  }
  EXPECT_EQ(runtime.ui().programsCompiled(), 4);
  for (int settle = 0; settle < 60 && DrawnAfter(1) != 0; ++settle) {
  }
  EXPECT_FALSE(runtime.shaderWorkerRunning());  // its work done, the worker has gone
  EXPECT_EQ(DrawnAfter(3), 0u);
}

// A picture on the first screen (of a size no power of two, as the design atlas's height) is
// drawn by the shader sampling both textures until the lean picture shader has drawn with it,
// on the worker first, then here unseen in a frame of its own: a resting screen then samples
// only the picture.
TEST_F(WindowRuntimeTest, APictureOnScreenTakesTheLeanShaderOnceItHasDrawnWithIt) {
  testing::RegisterPicture("Sheet", 64, 48, [](int, int) { return Color32{40, 90, 200, 255}; });
  image->SetSprite(Sprite{"panel", "Sheet"});
  DrawnAfter(1);
  const long pixels = 100L * 50L;
  EXPECT_EQ(runtime.ui().texelSamplesLastFrame(), 2 * pixels);
  runtime.ui().WaitForElsewhere();
  for (int settle = 0; settle < 60 && (DrawnAfter(1) != 0 || runtime.shaderWorkerRunning());
       ++settle) {
  }
  EXPECT_FALSE(runtime.shaderWorkerRunning());
  image->SetColor({1, 1, 1, 0.9f});
  EXPECT_EQ(DrawnAfter(1), 1u);
  EXPECT_EQ(runtime.ui().texelSamplesLastFrame(), pixels);
}

// How many of the pages wholly inside [begin, begin + bytes) are resident.
std::size_t ResidentPages(std::uintptr_t begin, std::size_t bytes) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t first = (begin + page - 1) / page * page;
  const std::uintptr_t end = (begin + bytes) / page * page;
  if (end <= first) return 0;
  std::vector<unsigned char> resident((end - first) / page);
  // mincore takes the pages' address; what is in them is never touched.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (mincore(reinterpret_cast<void*>(first), end - first, resident.data()) != 0) return 0;
  std::size_t count = 0;
  for (const unsigned char flags : resident) count += flags & 1;
  return count;
}

// Start-up frees much (the shader worker, the driver's compiler) that the C library keeps
// resident until asked. Once the first screen rests with the later shaders ready, the window asks,
// once: heap freed during start-up and pinned below a block still in use goes back.
TEST_F(WindowRuntimeTest, HeapFreedDuringStartUpGoesBackOnceTheScreenRests) {
#if defined(__SANITIZE_ADDRESS__)
  // The address sanitizer's allocator keeps freed memory in quarantine: nothing goes back.
  GTEST_SKIP() << "the C library's heap is not the one in use";
#endif
  DrawnAfter(1);
  runtime.scene().WaitForElsewhere();
  // A thread that ends, as the worker does, leaving its heap freed but for one block in use.
  constexpr std::size_t kBlock = 64 * 1024;  // from the heap, below the C library's mmap size
  std::vector<std::uintptr_t> freed;         // addresses only: pages looked at, never read
  std::size_t residentBefore = 0;
  std::unique_ptr<char[]> pin;
  freed.reserve(64);
  std::thread([&] {
    // Nothing freed before the pin is made, so that it lands above every block.
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(64);
    for (int i = 0; i < 64; ++i) {
      blocks.push_back(std::make_unique<char[]>(kBlock));
      std::fill_n(blocks.back().get(), kBlock, char{1});
    }
    pin = std::make_unique<char[]>(64);  // keeps the freed blocks from the heap's top
    for (auto& block : blocks) {
      freed.push_back(reinterpret_cast<std::uintptr_t>(block.get()));
      residentBefore += ResidentPages(freed.back(), kBlock);
      block.reset();
    }
  }).join();
  ASSERT_GT(residentBefore, 0u);

  for (int settle = 0; settle < 60 && (DrawnAfter(1) != 0 || runtime.shaderWorkerRunning());
       ++settle) {
  }
  DrawnAfter(2);  // resting frames
  ASSERT_FALSE(runtime.shaderWorkerRunning());
  std::size_t residentAfter = 0;
  for (const std::uintptr_t block : freed) residentAfter += ResidentPages(block, kBlock);
  EXPECT_LT(residentAfter, residentBefore / 10);
  EXPECT_EQ(runtime.stats().heapReturns, 1);
}

TEST_F(WindowRuntimeTest, AResizedWindowIsTheScreenAtOnce) {
  DrawnAfter(2);
  SDL_SetWindowSize(runtime.window().handle(), 400, 300);
  // The resize comes through the event queue, perhaps some frames late, so up to 50 frames are
  // allowed for it.
  for (int i = 0; i < 50 && Screen::width() != 400; ++i) DrawnAfter(1);
  EXPECT_EQ(Screen::size(), glm::vec2(400, 300));
  EXPECT_EQ(runtime.drawableSize(), glm::ivec2(400, 300));
  // Window points count y from the top and the screen from the bottom, so the top right corner
  // (400, 0) becomes (400, 300).
  EXPECT_EQ(runtime.input().FromWindowPoint({400, 0}), glm::vec2(400, 300));
}

// A window asked for below its least size, or dragged below it, stays at that size.
TEST(WindowMinimumTest, TheWindowIsNeverSmallerThanItsLeastSize) {
  TempFolder folder{"lumarith-runtime"};
  UserData::SetFolder(folder.path());
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display to draw on (run under xvfb-run)";
  const glm::ivec2 least(400, 688);
  RuntimeOptions options;
  options.window.size = glm::ivec2(240, 240);
  options.window.minimumSize = least;
  options.window.hidden = true;
  options.window.rememberPlacement = false;
  options.multisamples = 0;
  options.fontsFolder = std::filesystem::path(LUMARITH_ASSETS_DIR) / "fonts";
  World world;
  WindowRuntime runtime;
  std::string error;
  ASSERT_TRUE(runtime.Start(options, &error)) << error;
  runtime.RunFrame(world);
  EXPECT_EQ(runtime.window().windowSize(), least);
  EXPECT_EQ(Screen::size(), glm::vec2(least));
  SDL_SetWindowSize(runtime.window().handle(), 240, 240);
  for (int i = 0; i < 5; ++i) runtime.RunFrame(world);
  EXPECT_EQ(runtime.window().windowSize(), least);
  EXPECT_EQ(Screen::size(), glm::vec2(least));
  runtime.Shutdown();
  UserData::SetFolder({});
}

TEST_F(WindowRuntimeTest, AGameThatAsksForFramesGetsEveryOne) {
  DrawnAfter(3);
  SettleWarmUps();
  bool playing = true;
  runtime.SetNextChange([&] { return playing ? 0.0f : WindowRuntime::kNoChange; });
  EXPECT_EQ(DrawnAfter(4), 4u);
  playing = false;
  DrawnAfter(1);
  EXPECT_EQ(DrawnAfter(3), 0u);
}

// A change the game announces ahead (a clock's next second) ends the idle wait at its moment,
// not at the next idle tick.
TEST_F(WindowRuntimeTest, AnIdleWaitEndsWhenTheGameSaysItsViewChanges) {
  DrawnAfter(3);
  runtime.SetNextChange([] { return 0.02f; });
  for (int settle = 0; settle < 60 && DrawnAfter(1) != 0; ++settle) {
  }
  for (int frame = 0; frame < 5; ++frame) {
    DrawnAfter(1);
    EXPECT_LE(runtime.stats().idleWait, std::chrono::milliseconds(20));
  }
}

}  // namespace
}  // namespace engine::sdl
