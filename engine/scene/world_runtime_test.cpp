// A new World is a fresh runtime: whatever the last one left in the engine's state is gone.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/app/screen.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/backend/headless/headless_world.h"
#include "engine/core/runtime.h"
#include "engine/core/runtime_reset.h"
#include "engine/input/gestures.h"
#include "engine/input/pan_gesture_recognizer.h"
#include "engine/random/random.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/render/texture_library.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/delay.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

TEST(WorldRuntimeTest, ANewWorldStartsFromAFreshRuntime) {
  struct Case {
    const char* what;
    std::function<void()> leave;    // in the first world
    std::function<bool()> isFresh;  // in the next
  };
  const Case cases[] = {
      {"delayed calls", [] { Delay::Seconds(5, [] {}); },
       [] { return Delay::PendingCount() == 0; }},
      {"tweens",
       [] {
         SceneObject* o = SceneObject::Create("moving");
         Tweens::Scale(o->transform(), 2.0f, 5.0f);
       },
       [] { return TweenSystem::LiveTweens() == 0; }},
      {"clips", [] { AudioClipLibrary::Register(AudioClip::Create("left", 1)); },
       [] { return AudioClipLibrary::Count() == 0; }},
      {"textures", [] { TextureLibrary::Register(std::make_shared<Texture>("left", 1, 1)); },
       [] { return TextureLibrary::Count() == 0; }},
      {"cameras", [] { SceneObject::Create("eye")->AddComponent<Camera>()->SetIsMain(true); },
       [] { return Camera::main() == nullptr; }},
      {"templates",
       [] {
         Resources::RegisterTemplate("Left",
                                     [](SceneObject* p) { return SceneObject::Create("x", p); });
       },
       [] { return !Resources::HasTemplate("Left"); }},
      {"gestures", [] { Gestures::Add(std::make_shared<PanGestureRecognizer>()); },
       [] { return Gestures::Count() == 0; }},
      {"the screen", [] { Screen::SetSize(300, 200); },
       [] { return Screen::width() == Screen::kDefaultWidth; }},
      {"the random source",
       [] {
         Random::InitState(99);
         Random::Value();
       },
       [] {
         const float first = Random::Value();
         Random::InitState(Random::kDefaultSeed);
         return first == Random::Value();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      HeadlessWorld first;
      c.leave();
      first.Step();
    }
    HeadlessWorld next;
    EXPECT_TRUE(c.isFresh());
  }
}

TEST(WorldRuntimeTest, TheWorldsRuntimeIsTheCurrentOneForItsLife) {
  Runtime* before = &Runtime::Current();
  {
    HeadlessWorld world;
    EXPECT_EQ(&Runtime::Current(), &world.runtime());
    EXPECT_NE(&Runtime::Current(), before);
  }
  EXPECT_EQ(&Runtime::Current(), before);
}

// Once the World has gone, a template is built by its factory alone, as before the first World:
// the World's staging holder went with it.
TEST(WorldRuntimeTest, AfterTheWorldATemplateIsBuiltStraightUnderItsParent) {
  { HeadlessWorld gone; }
  // Never dereferenced: without a World the registry only carries the pointers.
  int parentStorage = 0;
  int madeStorage = 0;
  auto* const parent = reinterpret_cast<SceneObject*>(&parentStorage);
  auto* const made = reinterpret_cast<SceneObject*>(&madeStorage);
  SceneObject* seenParent = nullptr;
  Resources::RegisterTemplate("Loose", [&](SceneObject* p) {
    seenParent = p;
    return made;
  });
  EXPECT_EQ(Resources::Instantiate("Loose", parent), made);
  EXPECT_EQ(seenParent, parent);
  RuntimeReset::RunAll();
}

}  // namespace
}  // namespace engine
