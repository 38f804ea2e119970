#include "app/game_media.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/game_start.h"
#include "app/game_window.h"
#include "engine/backend/sdl/window_runtime.h"
#include "engine/core/log.h"
#include "engine/core/user_data.h"
#include "engine/input/pointer_input.h"
#include "engine/render/material.h"
#include "engine/render/packed_picture.h"
#include "engine/render/texture.h"
#include "engine/render/texture_library.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/testing/temp_folder.h"
#include "engine/ui/ui_layout.h"
#include "game/block/cubes_collection.h"
#include "game/block/uv_mapper.h"
#include "game/rules/game.h"
#include "game/scene/game_scene.h"
#include "game/screens/menu/choose_game_window.h"
#include "game/screens/play/cube_particles_manager.h"
#include "game/screens/ui_manager.h"
#include "game/testing/content_copy.h"

namespace {

namespace fs = std::filesystem;

bool Reports(const std::vector<ContentProblem>& problems, const std::string& file,
             const std::string& what) {
  for (const ContentProblem& p : problems)
    if (p.file == file && p.what.find(what) != std::string::npos) return true;
  return false;
}

TEST(ContentCheckPicturesTest, TheShippedPicturesAreWhole) {
  const std::vector<ContentProblem> problems =
      GameMedia::CheckPictures(GameTestWorld::ShippedAssets());
  EXPECT_TRUE(problems.empty()) << problems.front().Describe();
}

// A missing interface picture hides the buttons drawn from it (the instructions' among them),
// so a scripted run must fail on it, as on any other picture that is gone or is no picture.
TEST(ContentCheckPicturesTest, AMissingOrFalsePictureIsAProblemOfItsFile) {
  struct Case {
    const char* name;
    const char* file;
    void (*damage)(const fs::path& at);
    const char* what;
  };
  const Case cases[] = {
      {"interface picture gone", "textures/Interface.png",
       [](const fs::path& at) { fs::remove(at); }, "is missing"},
      {"atlas is text", "textures/CubesSpritesImage.pixels",
       [](const fs::path& at) { std::ofstream(at, std::ios::trunc) << "not a picture"; },
       "is not a packed picture"},
      {"atlas is a PNG", "textures/CubesSpritesImage.pixels",
       [](const fs::path& at) {
         fs::copy_file(at.parent_path() / "HiddenCube.png", at,
                       fs::copy_options::overwrite_existing);
       },
       "is not a packed picture"},
      {"face-down look is a pipe", "textures/HiddenCube.png",
       [](const fs::path& at) {
         fs::remove(at);
         ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
       },
       "a pipe"},
      {"interface sheet cut", "textures/Interface.json",
       [](const fs::path& at) { std::ofstream(at, std::ios::trunc) << "{\"sprites\": ["; },
       "does not read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContentCopy content;
    c.damage(content.root() / c.file);
    const std::vector<ContentProblem> problems = GameMedia::CheckPictures(content.root());
    EXPECT_TRUE(Reports(problems, c.file, c.what))
        << (problems.empty() ? "no problem" : problems[0].Describe());
    EXPECT_EQ(problems.size(), 1u);
  }
}

int Distance(engine::Color32 a, glm::vec4 colour) {
  const auto byte = [](float c) { return static_cast<int>(std::lround(c * 255.0f)); };
  return std::max({std::abs(a.r - byte(colour.r)), std::abs(a.g - byte(colour.g)),
                   std::abs(a.b - byte(colour.b))});
}

// Whatever stands in the atlas's place, the cubes get a picture of a tile row per family, as
// their texture coordinates count, and each burst its own family's colours from the small copy:
// the shipped atlas as it is; in place of a missing, damaged or wrongly shaped one, the
// stand-in, with a warning that names the file.
TEST(GameMediaPicturesTest, TheAtlasHasARowPerFamilyAndTheBurstsReadTheirOwnFamilysTiles) {
  struct Case {
    const char* name;
    void (*damage)(const fs::path& atlas);
    const char* warning;  // nullptr: the shipped atlas reads
  };
  const Case cases[] = {
      {"the shipped atlas", [](const fs::path&) {}, nullptr},
      {"missing", [](const fs::path& at) { fs::remove(at); }, "is missing"},
      {"cut short", [](const fs::path& at) { fs::resize_file(at, fs::file_size(at) / 2); },
       "is damaged"},
      {"sixteen rows, as atlases once were",
       [](const fs::path& at) {
         ASSERT_TRUE(engine::SavePackedPicture(at, engine::Texture("old", 2048, 2048)));
       },
       "not 9 rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContentCopy content;
    c.damage(content.root() / GameMedia::kAtlasFile);
    GameTestWorld world;
    engine::LogCapture log;
    GameMedia media;
    media.LoadPicturesNow(content.root());
    if (c.warning) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CubesSpritesImage.pixels"));
      EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
      EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "stand-in pictures"));
    } else {
      EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    }
    const CubesCollection& catalogue = *CubesCollection::Instance();
    const int families = static_cast<int>(catalogue.families.size());
    ASSERT_EQ(families, 9);
    const auto& atlas = UVMapper::Instance()->cubesAtlasMaterial()->mainTexture();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->width(), 2048);
    EXPECT_EQ(atlas->height(), families * 128);
    CubeParticlesManager* particles = CubeParticlesManager::Instance();
    ASSERT_NE(particles, nullptr);
    for (int f = 0; f < families; ++f) {
      SCOPED_TRACE(catalogue.families[static_cast<std::size_t>(f)].familyName);
      const std::vector<engine::Color32> tile = particles->GetPixels(f * 16);
      ASSERT_FALSE(tile.empty());
      const int side = particles->tileSize;
      // The left edge of the tile, half way up: the family's own colour backs every tile.
      EXPECT_LE(Distance(tile[static_cast<std::size_t>(side / 2 * side)],
                         catalogue.families[static_cast<std::size_t>(f)].qualityColor),
                2);
    }
    EXPECT_TRUE(particles->GetPixels(families * 16).empty()) << "below the last row";
  }
}

// The game as the app starts it, in a real (hidden) window on the shipped content: the media
// follow every frame, before and after the tick, and each drawn frame is looked at.
class GameMediaWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display to draw on (run under xvfb-run)";
    engine::UserData::SetFolder(folder_.path());
    world_.emplace();
    engine::sdl::RuntimeOptions options;
    options.window.size = glm::ivec2(640, 360);
    options.window.hidden = true;
    options.window.rememberPlacement = false;
    options.multisamples = 0;
    options.fixedFrameTime = 1.0f / 60.0f;
    options.neverIdle = true;
    options.framesPerSecond = 1.0e6;
    options.fontsFolder = GameTestWorld::ShippedAssets() / "fonts";
    std::string error;
    ASSERT_TRUE(runtime_.Start(options, &error)) << error;
    started_ = true;
    GameScene::Build({GameTestWorld::ShippedAssets()});
    media_.emplace();
    media_->LoadPictures(GameTestWorld::ShippedAssets(), runtime_);
    gameWindow_.emplace(runtime_);
    runtime_.SetBeforeTick([this] {
      media_->Update();
      gameWindow_->BeforeTick();
    });
    runtime_.SetAfterTick([this] {
      gameWindow_->AfterTick();
      media_->AfterTick();
    });
    runtime_.SetAfterDraw([this] {
      // Every screen but the main menu may show designs: from its first frame on, the atlas is
      // whole in the GL.
      const std::shared_ptr<engine::Texture> atlas =
          engine::TextureLibrary::Find(UVMapper::kAtlasTextureName);
      const bool uploaded = atlas && runtime_.scene().textures().Holds(*atlas);
      if (OffTheMainMenu() && !uploaded && framesWithoutAtlas_.empty())
        framesWithoutAtlas_ = "frame " + std::to_string(runtime_.stats().framesDrawn + 1);
    });
  }
  void TearDown() override {
    if (!started_) return;
    started_ = false;
    media_->Close();
    runtime_.Shutdown();
    media_.reset();
    gameWindow_.reset();
    world_.reset();
    engine::UserData::SetFolder({});
  }

  static bool OffTheMainMenu() {
    if (Game::current() || UIManager::GetState() != UIManager::State::mainMenu) return true;
    return ChooseGameWindow::Instance() && ChooseGameWindow::Instance()->IsShown();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime_.RunFrame(*world_);
  }
  // A press and its release on the control, a frame each, through the window's pointer input.
  void Tap(const char* name) {
    engine::SceneObject* object = engine::World::Current().Find(name);
    ASSERT_TRUE(object && object->activeInHierarchy()) << name << " is not shown";
    const glm::vec2 at = engine::UiLayout::ScreenRectOf(*object).center();
    runtime_.synthetic().Pointer(engine::PointerAction::Press, at);
    Frames(1);
    runtime_.synthetic().Pointer(engine::PointerAction::Release, at);
    Frames(1);
  }

  engine::TempFolder folder_{"lumarith-media-window"};
  std::optional<engine::World> world_;
  engine::sdl::WindowRuntime runtime_;
  std::optional<GameMedia> media_;
  std::optional<GameWindow> gameWindow_;
  bool started_ = false;
  std::string framesWithoutAtlas_;
};

// The main menu shows no design: the atlas (12 MB in the GL) waits until the player leaves it,
// and whichever way the player leaves, the first frame off the menu already has it.
TEST_F(GameMediaWindowTest, TheAtlasComesWhenTheMainMenuIsLeftAndIsThereInTheFirstFrameAfter) {
  struct Case {
    const char* name;
    const char* control;  // tapped on the menu; none: a game started at once, as --game does
  };
  const Case cases[] = {
      {"the game choice", "MainMenuPlay"},
      {"the compendium", "MainMenuCompendium"},
      {"a game started at once", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (IsSkipped()) return;
    engine::LogCapture log;
    // Long enough for the menu's opening and the shaders made ready after the first frame.
    Frames(120);
    ASSERT_EQ(UIManager::GetState(), UIManager::State::mainMenu);
    EXPECT_FALSE(media_->atlasInPlace());
    EXPECT_EQ(engine::TextureLibrary::Find(UVMapper::kAtlasTextureName), nullptr);
    EXPECT_EQ(UVMapper::Instance()->cubesAtlasMaterial()->mainTexture(), nullptr);
    if (c.control) {
      Tap(c.control);
    } else {
      std::string why;
      EXPECT_TRUE(GameStart::Start({"StandardGame"}, &why)) << why;
    }
    Frames(30);
    EXPECT_TRUE(OffTheMainMenu());
    EXPECT_TRUE(media_->atlasInPlace());
    EXPECT_EQ(framesWithoutAtlas_, "") << "drawn off the main menu without the atlas";
    const std::shared_ptr<engine::Texture> atlas =
        UVMapper::Instance()->cubesAtlasMaterial()->mainTexture();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas, engine::TextureLibrary::Find(UVMapper::kAtlasTextureName));
    // Its memory copy went with the upload.
    EXPECT_FALSE(atlas->hasPixels());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, UVMapper::kAtlasTextureName));
  }
}

}  // namespace
