// A new World is a fresh runtime: whatever the last one left in the engine's state is gone.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/screen.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/backend/headless/headless_world.h"
#include "engine/core/event.h"
#include "engine/core/runtime.h"
#include "engine/core/runtime_reset.h"
#include "engine/input/gestures.h"
#include "engine/input/pan_gesture_recognizer.h"
#include "engine/random/random.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/render/texture_library.h"
#include "engine/resources/resources.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/delay.h"
#include "engine/time/game_time.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

struct Case {
  const char* what;
  std::function<void()> leave;    // in the first world
  std::function<bool()> isFresh;  // in the next
};

// What one world may leave in the engine's state, and how a fresh runtime reads.
std::vector<Case> LeftStates() {
  return {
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
}

TEST(WorldRuntimeTest, ANewWorldStartsFromAFreshRuntime) {
  for (const Case& c : LeftStates()) {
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
  // Taken outside the world's scope, where some runtime is current too; the test compares
  // identity, not contents.
  Runtime* before = &Runtime::Current();
  {
    HeadlessWorld world;
    EXPECT_EQ(&Runtime::Current(), &world.runtime());
    EXPECT_NE(&Runtime::Current(), before);
  }
  // Ending the world must make the earlier runtime current again.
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

// Two worlds side by side: each has its own runtime, whichever is current, and neither sees what
// the other holds.
TEST(WorldRuntimeTest, TwoWorldsSideBySideKeepTheirOwnState) {
  for (const Case& c : LeftStates()) {
    SCOPED_TRACE(c.what);
    HeadlessWorld first;
    c.leave();
    first.Step();
    HeadlessWorld second;
    second.Step();
    EXPECT_TRUE(c.isFresh()) << "the second world sees the first one's";
    World::Use use(first);
    EXPECT_FALSE(c.isFresh()) << "the first world lost its own";
  }
}

TEST(WorldRuntimeTest, EachWorldRunsOnItsOwnClockAndTicksItsOwnCalls) {
  HeadlessWorld first;
  first.Steps(3);
  bool firstCallRan = false;
  Delay::Frames(1, [&] { firstCallRan = true; });
  HeadlessWorld second;
  second.Steps(5);
  EXPECT_EQ(Time::frameCount(), 5u);
  {
    World::Use use(first);
    EXPECT_EQ(Time::frameCount(), 3u);
    EXPECT_FALSE(firstCallRan);
  }
  // A world ticks as the current one, and leaves the one current before it current after.
  first.Step();
  EXPECT_TRUE(firstCallRan);
  EXPECT_EQ(&World::Current(), &second);
  EXPECT_EQ(&Runtime::Current(), &second.runtime());
  EXPECT_EQ(Time::frameCount(), 5u);
  World::Use use(first);
  EXPECT_EQ(Time::frameCount(), 4u);
  EXPECT_NEAR(Time::time(), 4 * HeadlessWorld::kDefaultFrameTime, 1e-6);
}

struct Announcer {
  static inline Event<Announcer, int> Said;
  static void Say(int what) { Said.Raise(what); }
};

TEST(WorldRuntimeTest, AWorldsListenersHearOnlyWhatIsRaisedInIt) {
  std::vector<int> heardByFirst;
  std::vector<int> heardBySecond;
  std::vector<int> heardByAll;
  const Subscription all = Announcer::Said.Add([&](int what) { heardByAll.push_back(what); });
  HeadlessWorld first;
  const Subscription inFirst = Announcer::Said.Add([&](int what) { heardByFirst.push_back(what); });
  HeadlessWorld second;
  const Subscription inSecond =
      Announcer::Said.Add(1, [&](int what) { heardBySecond.push_back(what); });
  Announcer::Say(2);
  {
    World::Use use(first);
    Announcer::Say(1);
  }
  EXPECT_EQ(heardByFirst, std::vector<int>{1});
  EXPECT_EQ(heardBySecond, std::vector<int>{2});
  EXPECT_EQ(heardByAll, (std::vector<int>{2, 1}));
}

// A World made where an ended one stood (the same address, as an allocator may hand out) is
// another World: a listener that attached in the ended one and was never let go hears nothing of
// the new one's.
TEST(WorldRuntimeTest, AWorldInAnEndedOnesPlaceDoesNotReachItsListeners) {
  std::vector<int> heardByTheEnded;
  std::optional<HeadlessWorld> world;
  world.emplace();
  const World* const ended = &*world;
  const Subscription kept = Announcer::Said.Add([&](int what) { heardByTheEnded.push_back(what); });
  world.reset();
  world.emplace();
  ASSERT_EQ(&*world, ended);
  Announcer::Say(3);
  EXPECT_TRUE(heardByTheEnded.empty());
}

// Notes whether its own world was current when its object went.
class NotesItsWorldAtTheEnd : public Component {
 public:
  const World* own = nullptr;
  bool* ownWasCurrent = nullptr;

 protected:
  void OnDestroy() override { *ownWasCurrent = &World::Current() == own; }
};

TEST(WorldRuntimeTest, AWorldGoesAsTheCurrentOneAndLeavesTheOtherCurrent) {
  bool ownWasCurrent = false;
  auto first = std::make_unique<HeadlessWorld>();
  auto* noting = SceneObject::Create("noting")->AddComponent<NotesItsWorldAtTheEnd>();
  noting->own = first.get();
  noting->ownWasCurrent = &ownWasCurrent;
  HeadlessWorld second;
  first.reset();
  EXPECT_TRUE(ownWasCurrent);
  EXPECT_EQ(&World::Current(), &second);
  EXPECT_EQ(&Runtime::Current(), &second.runtime());

  auto third = std::make_unique<HeadlessWorld>();
  third.reset();
  EXPECT_EQ(&World::Current(), &second) << "the world before the one that went is current again";
}

}  // namespace
}  // namespace engine
