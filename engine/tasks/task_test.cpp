/*
 * Checks tasks and delayed calls by stepping a headless world and comparing what the coroutines
 * recorded with the frame it belongs to. A task started through a component runs at once to its
 * first wait, and afterwards moves on only when the world steps. The coroutines write through
 * references into locals of the test, so those locals must outlive any use by a task. Beyond
 * timing, the cases cover the ways a task ends: with its owner, through a handle, from inside, in
 * a ring of waits, or by an error.
 */
#include "engine/tasks/task.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_world.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/delay.h"
#include "engine/time/game_time.h"

namespace engine {
namespace {

struct Host : Component {};

Task Steps(std::vector<std::string>& log) {
  log.push_back("begin");
  co_await NextFrame();
  log.push_back("frame " + std::to_string(Time::frameCount()));
  co_await Wait(0.5f);
  log.push_back("waited " + std::to_string(Time::frameCount()));
}

TEST(TaskTest, RunsAtOnceToItsFirstWaitThenResumesOnTheGameClock) {
  std::vector<std::string> log;
  HeadlessWorld world;
  Host* host = SceneObject::Create("host")->AddComponent<Host>();
  TaskHandle handle = host->StartTask(Steps(log));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  world.Step();
  EXPECT_EQ(log.back(), "frame 1");
  // The half-second wait began in frame 1, at 1/60 s, and is due at 31/60 s. These steps reach
  // frame 30, one short of it.
  world.Steps(29);
  EXPECT_TRUE(handle.IsRunning());
  world.Step();  // 30 frames of 1/60 s after the wait began
  EXPECT_EQ(log.back(), "waited 31");
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(world.tasks().RunningCount(), 0);
}

// A task started from a component's tick, after some frames have run, waits as long as one
// started before the first frame.
struct StartsInTick : Component {
  std::vector<std::string>* log = nullptr;
  int startAtFrame = 0;
  void OnTick() override {
    if (static_cast<int>(Time::frameCount()) == startAtFrame) StartTask(Steps(*log));
  }
};

TEST(TaskTest, TaskStartedDuringAFrameWaitsFromThatFrame) {
  std::vector<std::string> log;
  HeadlessWorld world;
  auto* starter = SceneObject::Create("starter")->AddComponent<StartsInTick>();
  starter->log = &log;
  starter->startAtFrame = 5;
  // The tick of frame 5 starts the task before that frame's resume pass. Only the wake frame of 6,
  // set when the task parks, keeps it from resuming in frame 5.
  world.Steps(5);
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  world.Step();
  EXPECT_EQ(log.back(), "frame 6");
  world.Steps(30);
  EXPECT_EQ(log.back(), "waited 36");
}

TEST(TaskTest, WaitFollowsTheScaledClock) {
  bool done = false;
  HeadlessWorld world;
  Host* host = SceneObject::Create("host")->AddComponent<Host>();
  Time::SetTimeScale(0.5f);
  // The flag is a parameter, not a capture: parameters are kept in the coroutine frame, while
  // captures would die with the temporary lambda at the end of this statement.
  host->StartTask([](bool& flag) -> Task {
    co_await Wait(1.0f);
    flag = true;
  }(done));
  // At half speed 1.9 s advance the game clock by 0.95 s, short of the wait; the next 0.2 s bring
  // it to 1.05 s.
  world.RunFor(1.9f);
  EXPECT_FALSE(done);
  world.RunFor(0.2f);
  EXPECT_TRUE(done);
}

Task Inner(std::vector<int>& trace) {
  trace.push_back(2);
  co_await Wait(0.1f);
  trace.push_back(3);
}

Task Outer(std::vector<int>& trace) {
  trace.push_back(1);
  co_await Inner(trace);
  trace.push_back(4);
  bool flag = false;
  // The reference to a local is valid because the coroutine frame, and the flag in it, stays alive
  // while the task is suspended.
  Delay::Frames(2, [&flag] { flag = true; });
  co_await WaitUntil([&flag] { return flag; });
  trace.push_back(5);
}

TEST(TaskTest, AwaitingATaskAndAPredicate) {
  std::vector<int> trace;
  HeadlessWorld world;
  Host* host = SceneObject::Create("host")->AddComponent<Host>();
  host->StartTask(Outer(trace));
  EXPECT_EQ(trace, (std::vector<int>{1, 2}));
  // When the child ends, control passes straight to its parent, so 3 and 4 appear in the same
  // frame.
  world.RunFor(0.1f);
  EXPECT_EQ(trace, (std::vector<int>{1, 2, 3, 4}));
  // Three steps, not two: tasks are checked before delayed calls run. The call sets the flag in
  // the second frame, after that frame's check, and the predicate is first seen true in the third.
  world.Steps(3);
  EXPECT_EQ(trace, (std::vector<int>{1, 2, 3, 4, 5}));
}

Task Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame();
  }
}

TEST(TaskTest, StopsWithItsOwner) {
  struct Case {
    const char* what;
    void (*act)(SceneObject&, Host&);
  };
  const Case cases[] = {
      {"disabled", [](SceneObject&, Host& h) { h.SetEnabled(false); }},
      {"deactivated", [](SceneObject& o, Host&) { o.SetActive(false); }},
      {"parent deactivated", [](SceneObject& o, Host&) { o.parent()->SetActive(false); }},
      {"destroyed", [](SceneObject& o, Host&) { World::Destroy(&o); }},
  };
  for (const Case& c : cases) {
    int ticks = 0;
    HeadlessWorld world;
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* o = SceneObject::Create("o", parent);
    Host* host = o->AddComponent<Host>();
    TaskHandle handle = host->StartTask(Forever(ticks));
    world.Steps(2);
    c.act(*o, *host);
    // Destruction waits for the end of the frame, after tasks have resumed, so the destroyed case
    // counts once more in this step. The baseline is therefore read after it: 4 there, 3 in the
    // other cases.
    world.Step();
    const int after = ticks;
    world.Steps(3);
    EXPECT_EQ(ticks, after) << c.what;
    EXPECT_FALSE(handle.IsRunning()) << c.what;
  }
}

TEST(TaskTest, HandleStopsAndIsAwaitable) {
  int ticks = 0;
  bool joined = false;
  HeadlessWorld world;
  Host* host = SceneObject::Create("host")->AddComponent<Host>();
  TaskHandle forever = host->StartTask(Forever(ticks));
  host->StartTask([](TaskHandle other, bool& flag) -> Task {
    co_await other;
    flag = true;
  }(forever, joined));
  world.Steps(3);
  EXPECT_FALSE(joined);
  forever.Stop();
  forever.Stop();  // stale handles are harmless
  // Stopping frees the task at once, but the one awaiting it notices only when its wait is checked
  // in the next frame.
  world.Step();
  EXPECT_TRUE(joined);
}

TEST(TaskTest, TaskStoppingItsOwnerFromInsideEndsCleanly) {
  int after = 0;
  HeadlessWorld world;
  Host* host = SceneObject::Create("host")->AddComponent<Host>();
  host->StartTask([](Host& h, int& reached) -> Task {
    co_await NextFrame();
    // The task is on the stack here, so disabling its owner only marks it as stopped; the
    // scheduler destroys the frame once control returns from the next suspension.
    h.SetEnabled(false);
    ++reached;  // runs on until the next wait, then the frame is destroyed
    co_await NextFrame();
    ++reached;
  }(*host, after));
  world.Steps(3);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(world.tasks().RunningCount(), 0);
}

// A task that can never end by waiting: it is told so in the log and ended, so nothing hangs
// silently and whatever awaits it goes on.
TEST(TaskTest, AwaitingItselfIsAnErrorThatEndsTheTask) {
  struct Case {
    const char* name;
    int cycle;  // how many tasks await each other in a ring
  };
  const Case cases[] = {{"its own handle", 1}, {"a ring of two", 2}, {"a ring of three", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    HeadlessWorld world;
    Host* host = SceneObject::Create("host")->AddComponent<Host>();
    // Sized before any task starts, since each task keeps a reference to this vector and indexes
    // it later.
    std::vector<TaskHandle> handles(static_cast<std::size_t>(c.cycle));
    int after = 0;
    // Each task waits a frame, so that every handle is known, then awaits the next in the ring.
    for (int i = 0; i < c.cycle; ++i) {
      handles[static_cast<std::size_t>(i)] =
          host->StartTask([](std::vector<TaskHandle>& all, int next, int& reached) -> Task {
            co_await NextFrame();
            co_await all[static_cast<std::size_t>(next)];
            ++reached;
          }(handles, (i + 1) % c.cycle, after));
    }
    // The ring of three needs all three steps. In frame 1 the last task closes the ring and is
    // ended, in frame 2 the second sees that and finishes, and in frame 3 the first does.
    world.Steps(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "awaits itself")) << "nothing said";
    // Only the task whose await closes the ring reports; the earlier ones were waiting on a chain
    // that was still open.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(world.tasks().RunningCount(), 0) << "a task hangs";
    EXPECT_EQ(after, c.cycle - 1) << "the one ended must not go on; the others must";
  }
}

Task Child(std::vector<std::string>& trace) {
  trace.push_back("child body");
  co_await NextFrame();
  trace.push_back("child after wait");
}

// Once a task is stopped from inside, no further frame of it runs, whatever it awaits next.
TEST(TaskTest, ATaskStoppedFromInsideRunsNoChildItAwaitsAfterwards) {
  struct Case {
    const char* name;
    void (*stop)(Host& host, TaskHandle self);
  };
  const Case cases[] = {
      {"stops its own handle", [](Host&, TaskHandle self) { self.Stop(); }},
      {"disables its owner", [](Host& host, TaskHandle) { host.SetEnabled(false); }},
      {"stops every task of its owner", [](Host& host, TaskHandle) { host.StopAllTasks(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> trace;
    HeadlessWorld world;
    Host* host = SceneObject::Create("host")->AddComponent<Host>();
    TaskHandle self;
    // The handle is passed by reference because it is assigned only after StartTask returns; the
    // task's first wait puts off its use until then.
    self = host->StartTask(
        [](Host& h, TaskHandle& me, const Case& how, std::vector<std::string>& t) -> Task {
          co_await NextFrame();
          how.stop(h, me);
          t.push_back("parent after stop");
          // Calling Child only creates its suspended frame. The await sees that the current task
          // is ending and never starts it, so neither of its trace lines appears.
          co_await Child(t);
          t.push_back("parent after child");
        }(*host, self, c, trace));
    world.Steps(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"parent after stop"}));
    EXPECT_EQ(world.tasks().RunningCount(), 0);
  }
}

// A child that stops the task it runs in does not hand control back to its parent.
TEST(TaskTest, AChildThatStopsItsTaskDoesNotResumeItsParent) {
  std::vector<std::string> trace;
  HeadlessWorld world;
  Host* host = SceneObject::Create("host")->AddComponent<Host>();
  TaskHandle self;
  self = host->StartTask([](TaskHandle& me, std::vector<std::string>& t) -> Task {
    co_await NextFrame();
    co_await [](TaskHandle& root, std::vector<std::string>& inner) -> Task {
      root.Stop();
      inner.push_back("child after stop");
      // Makes the lambda a coroutine without adding a wait: the child reaches its end in the same
      // resume, and there the stop request keeps control from going to the parent.
      co_return;
    }(me, t);
    t.push_back("parent after child");
  }(self, trace));
  world.Steps(3);
  EXPECT_EQ(trace, (std::vector<std::string>{"child after stop"}));
  EXPECT_EQ(world.tasks().RunningCount(), 0);
}

TEST(TaskTest, AnErrorInATaskIsLoggedAndEndsIt) {
  LogCapture log;
  HeadlessWorld world;
  Host* host = SceneObject::Create("host")->AddComponent<Host>();
  host->StartTask([]() -> Task {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }());
  // The throw happens inside this step; it is caught at the coroutine's edge, logged and turned
  // into a failed mark, so it does not reach the test.
  world.Step();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
  EXPECT_EQ(world.tasks().RunningCount(), 0);
}

TEST(TaskTest, InactiveComponentRefusesToStartATask) {
  LogCapture log;
  int ticks = 0;
  HeadlessWorld world;
  SceneObject* o = SceneObject::Create("o");
  Host* host = o->AddComponent<Host>();
  o->SetActive(false);
  // A task is lazy, so refusing it means its body never runs at all, and the count stays 0.
  EXPECT_FALSE(host->StartTask(Forever(ticks)).IsRunning());
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(DelayTest, RunsAfterSecondsOrFramesAndCanBeCancelled) {
  std::vector<std::string> calls;
  HeadlessWorld world;
  Delay::Seconds(0.25f, [&] { calls.push_back("seconds"); });
  Delay::Frames(2, [&] { calls.push_back("frames"); });
  DelayHandle cancelled = Delay::Seconds(0.1f, [&] { calls.push_back("cancelled"); });
  cancelled.Cancel();
  world.Step();
  EXPECT_TRUE(calls.empty());
  world.Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"frames"}));
  // Moves the clock past both 0.25 s and the cancelled call's 0.1 s, so the missing entry shows
  // that the cancel held.
  world.RunFor(0.25f);
  EXPECT_EQ(calls, (std::vector<std::string>{"frames", "seconds"}));
  EXPECT_EQ(Delay::PendingCount(), 0u);
}

TEST(DelayTest, ACallMayScheduleAnother) {
  int count = 0;
  HeadlessWorld world;
  Delay::Frames(1, [&] {
    ++count;
    // Scheduled while frame 1 runs its calls, this one is due in frame 2, so it cannot run in the
    // same pass.
    Delay::Frames(1, [&] { ++count; });
  });
  world.Step();
  EXPECT_EQ(count, 1);
  world.Step();
  EXPECT_EQ(count, 2);
}

}  // namespace
}  // namespace engine
