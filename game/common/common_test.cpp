#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <numeric>
#include <vector>

#include "engine/backend/headless/headless_world.h"
#include "engine/core/log.h"
#include "engine/random/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/common/enumeration_extensions.h"
#include "game/common/ilist_extensions.h"
#include "game/common/string_extensions.h"
#include "game/common/task_host.h"

namespace {

using namespace Enumeration::Extensions;

// In a run of capitals the split falls before the last one, so ABCTest gives ABC Test. A digit
// starts a new word, the first letter is raised, and accented letters follow the same rules.
TEST(StringExtensionsTest, SplitCamelCase) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"MatchIt", "Match It"},
      {"SpeedCube", "Speed Cube"},
      {"CubeBuilder2", "Cube Builder 2"},
      {"ABCTest", "ABC Test"},
      {"speedCube", "Speed Cube"},
      {"StandardGame", "Standard Game"},
      {"", ""},
      {"x", "X"},
      {"écoleÉté", "École Été"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringExtensions::SplitCamelCase(c.in), c.out) << c.in;
}

// One bit per value, so that sums such as A and B = 3 name sets.
enum class Flags : int { None = 0, A = 1, B = 2, C = 4 };

// Has asks for membership while Is asks for equality: the set 3 has A but is not A. Adding C to it
// gives 7, and clearing B leaves 1.
TEST(EnumerationExtensionsTest, FlagOperations) {
  const Flags ab = Add(Flags::A, Flags::B);
  EXPECT_TRUE(Has(ab, Flags::A));
  EXPECT_TRUE(Has(ab, Flags::B));
  EXPECT_FALSE(Has(ab, Flags::C));
  EXPECT_TRUE(Has(Flags::None, Flags::None));  // a zero value is in every set
  EXPECT_TRUE(Has(ab, Flags::None));
  EXPECT_EQ(Remove(ab, Flags::A), Flags::B);
  EXPECT_EQ(Set(ab, Flags::C, true), static_cast<Flags>(7));
  EXPECT_EQ(Set(ab, Flags::B, false), Flags::A);
  EXPECT_TRUE(Is(ab, static_cast<Flags>(3)));
  EXPECT_FALSE(Is(ab, Flags::A));
}

// Equal lists shuffled from the same seed must come out equal.
TEST(IListExtensionsTest, ShuffleIsAPermutationAndFollowsTheSeed) {
  engine::Random::InitState(7);
  std::vector<int> a(50);
  std::iota(a.begin(), a.end(), 0);
  std::vector<int> b = a;
  IListExtensions::Shuffle(a);
  engine::Random::InitState(7);
  IListExtensions::Shuffle(b);
  EXPECT_EQ(a, b);
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  // Sorting back to 0 through 49 proves that no element was lost or doubled.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
  // The seed is fixed, so this does not depend on chance from run to run.
  EXPECT_NE(a, sorted);

  std::vector<int> one{5};
  std::vector<int> none;
  // Lists of one and of no elements must pass through unharmed.
  IListExtensions::Shuffle(one);
  IListExtensions::Shuffle(none);
  EXPECT_EQ(one, std::vector<int>{5});
}

// A fair shuffle deals every order of a list equally often: each of the n! orders of two, three
// and four items comes within 5% of its share of many seeded shuffles. A draw from the whole
// list at every step, a step that never leaves an item where it is, or a last step skipped all
// favour some orders (or never deal them).
TEST(IListExtensionsTest, ShuffleDealsEveryOrderEquallyOften) {
  engine::Random::InitState(20240611);
  for (const int size : {2, 3, 4}) {
    SCOPED_TRACE(size);
    std::vector<int> order(static_cast<std::size_t>(size));
    std::iota(order.begin(), order.end(), 0);
    std::map<std::vector<int>, int> dealt;
    int orders = 1;
    for (int n = 2; n <= size; ++n) orders *= n;
    const int shuffles = 6000 * orders;
    for (int i = 0; i < shuffles; ++i) {
      std::vector<int> list = order;
      IListExtensions::Shuffle(list);
      ++dealt[list];
    }
    EXPECT_EQ(static_cast<int>(dealt.size()), orders);
    for (const auto& [list, count] : dealt)
      EXPECT_NEAR(count, 6000, 300) << testing::PrintToString(list);
  }
}

// Ticks at once and then every half second, so one second gives 3 ticks: at 0, 0.5 and 1. The
// counter is held by reference and must outlive the task.
engine::Task Count(int& ticks) {
  for (;;) {
    ++ticks;
    co_await TaskHost::GetWait(0.5f);
  }
}

TEST(TaskHostTest, TasksOutliveTheirCallerAndWaitsAreShared) {
  int ticks = 0;
  engine::HeadlessWorld world;
  engine::SceneObject::Create("TaskHost")->AddComponent<TaskHost>();
  ASSERT_NE(TaskHost::Instance(), nullptr);
  {
    // A caller that goes away right after starting its task.
    engine::SceneObject* window = engine::SceneObject::Create("Window");
    TaskHost::StartCR(Count(ticks));
    window->SetActive(false);
    engine::World::Destroy(window);
  }
  world.RunFor(1.0f);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(&TaskHost::GetWait(0.5f), &TaskHost::GetWait(0.5f));
  EXPECT_NE(&TaskHost::GetWait(0.5f), &TaskHost::GetWait(0.25f));
}

// Whatever happens to the host's object, its tasks run on; only destroying the host ends them.
TEST(TaskHostTest, OnlyDestroyingTheHostStopsItsTasks) {
  struct Case {
    const char* name;
    std::function<void(engine::SceneObject&, TaskHost&)> doToHost;
    // Three ticks come from the first second; a surviving task adds two more, at 1.5 and 2.
    int ticksAfterAnotherSecond;
  };
  const Case cases[] = {
      {"left alone", [](engine::SceneObject&, TaskHost&) {}, 3 + 2},
      {"object switched off", [](engine::SceneObject& o, TaskHost&) { o.SetActive(false); }, 3 + 2},
      {"switched off and on",
       [](engine::SceneObject& o, TaskHost&) {
         o.SetActive(false);
         o.SetActive(true);
       },
       3 + 2},
      {"component disabled", [](engine::SceneObject&, TaskHost& h) { h.SetEnabled(false); }, 3 + 2},
      {"destroyed", [](engine::SceneObject& o, TaskHost&) { engine::World::Destroy(&o); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int ticks = 0;
    engine::HeadlessWorld world;
    engine::SceneObject* object = engine::SceneObject::Create("TaskHost");
    TaskHost* host = object->AddComponent<TaskHost>();
    const engine::TaskHandle task = TaskHost::StartCR(Count(ticks));
    world.RunFor(1.0f);
    ASSERT_EQ(ticks, 3);
    c.doToHost(*object, *host);
    world.RunFor(1.0f);
    EXPECT_EQ(ticks, c.ticksAfterAnotherSecond);
    // An expected count above 3 means the task survived, so the handle must agree with the ticks.
    EXPECT_EQ(task.IsRunning(), c.ticksAfterAnotherSecond > 3);
  }
}

// A host switched off still takes new tasks.
TEST(TaskHostTest, AHostSwitchedOffStillStartsTasks) {
  int ticks = 0;
  engine::HeadlessWorld world;
  engine::SceneObject* object = engine::SceneObject::Create("TaskHost");
  object->AddComponent<TaskHost>();
  object->SetActive(false);
  EXPECT_TRUE(TaskHost::StartCR(Count(ticks)).IsRunning());
  world.RunFor(1.0f);
  EXPECT_EQ(ticks, 3);
}

TEST(TaskHostTest, StartsRegisteredRoutinesByName) {
  int received = 0;
  engine::HeadlessWorld world;
  engine::SceneObject::Create("TaskHost")->AddComponent<TaskHost>();
  // The outer lambda only unpacks the value and returns the inner coroutine's task. The inner one
  // captures nothing and takes what it needs as parameters, which live in the coroutine itself
  // across the wait. The value must hold an int, or any_cast throws.
  TaskHost::RegisterRoutine("Add", [&received](std::any value) -> engine::Task {
    return [](int& target, int amount) -> engine::Task {
      co_await engine::NextFrame();
      target += amount;
    }(received, std::any_cast<int>(value));
  });
  TaskHost::StartCR("Add", 5);
  engine::LogCapture log;
  // An unknown name gives a handle that is not running, and a warning with the name.
  EXPECT_FALSE(TaskHost::StartCR("Missing").IsRunning());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Missing"));
  // The routine waits for the next frame before adding, so one step completes it.
  world.Step();
  EXPECT_EQ(received, 5);
}

// A routine goes with the run that registered it, and with it what it holds (the one above holds
// a reference to its test's count): the next run cannot start it.
TEST(TaskHostTest, ARoutineIsRegisteredForItsRunOnly) {
  {
    engine::HeadlessWorld first;
    engine::SceneObject::Create("TaskHost")->AddComponent<TaskHost>();
    TaskHost::RegisterRoutine("Forgotten",
                              [](std::any) -> engine::Task { co_await engine::NextFrame(); });
    ASSERT_TRUE(TaskHost::StartCR("Forgotten").IsRunning());
  }
  engine::HeadlessWorld next;
  engine::SceneObject::Create("TaskHost")->AddComponent<TaskHost>();
  engine::LogCapture log;
  EXPECT_FALSE(TaskHost::StartCR("Forgotten").IsRunning());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Forgotten"));
}

}  // namespace
